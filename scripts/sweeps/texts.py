"""- "texts": for every text field of the docs' field tables (texts, lines and name fields; not the
  files and folders of this machine, genOut to userBindFileName, nor convTableName, which each run
  sets), texts of each conversion table's own characters, every Control request naming the table
  (and, under a double-byte table, the character set's leadByteRanges, dbcsBlank and dbcsAsterisk
  left out, so that the table's own stand; with --texts-lead-bytes leadByteRanges gives the
  table's lead bytes): Latin-1 letters under ZQNCVDEU and ZQNCVPTB;
  Japanese under ZQNCVJPN and ZQNCVJPK, Korean under ZQNCVKOR, simplified and traditional Chinese
  under ZQNCVCHS and ZQNCVCHT, of characters whose trail bytes are ASCII letters or @ [ \ ] ^ _ {
  | } (TEXT_TABLES lists them with their bytes); a character the workstation code page lacks and
  one the host code page lacks (box drawing under the single-byte tables); and double-byte texts
  that fill the field's width exactly and one byte over ("QZ" first, "E" last where a byte is
  left), or of 118 bytes where the field has no width. A name (a name field, or a field "name",
  "table", "group", "recordName" or "fileName") that names a member or an item, or a word the
  definition gives in other places too (a PSB's dbName, a segment), is renamed everywhere; a
  special name (QYZPRINT, QYZENV ...) is left as it is. Records no definition lays out (links,
  functions, the preparation record) are added to the first Control request with the field
  alone; a symbolic parameter is added after the run's own. Three places take the value as the format needs it: a map field's
  text flagged `dbcs` (double-byte characters only) or `mixed` (under ZQNCVJPN also unflagged),
  where the field's width is its length from its textPosition; a table value, in a column of 12
  bytes added after the table's columns, CHA or DBCS (double-byte characters only); and an SQL
  literal in a WHERE clause, G'...' of double-byte characters (also 61 of them, past a line's
  room) or '...' of any, as "WHERE <literal> = <literal> AND ...". Every run is at comment level
  STATEMENTS, so that each line of a 4GL text becomes a comment line. Under a double-byte table,
  every text that is not double-byte only also gets texts that bring their own shift codes
  (SHIFT_CODE_BAD; under one of the double-byte tables in turn): a well-formed pair around a
  double-byte run ("QZ<SO>..<SI>E"), which a map text and an SQL literal must take (on every
  target family, under the double-byte tables in turn from the family), and one badly
  formed text (a lone shift-in, a pair around a blank and a character, a shift-out before a
  single-byte letter, an empty pair, in turn from the field), which every field must refuse
  naming the text (a shift-out left open is taken: the parts close its run); and a map text flagged `dbcs` holding a single-byte
  character, which every target family must refuse. Besides those, each field gets a pair inside
  a run (a shift-out after its first double-byte character, or a shift-in before its last, in
  turn), which it must refuse too, and a run that a shift-out opens and the text ends ("shift
  open"), which it takes, every part closing the run on its line. INTO lists (INTO_SHAPES) in
  each kind of SQL clause a definition gives, under the default table and ZQNCVJPN: a whole
  statement's list with a bare word, CAST, CURRENT DATE, a negated word, NULL after a word or a
  double-byte word before FROM, an INTO against a literal ('X'INTO), an INTO list inside the
  SELECT or FROM clause, a bare word or a double-byte word in the INTO clause, a host variable
  with a pair inside its name: each must be refused at its clause. The output folder (-o) with a
  blank (on every target family) and with each table's own characters: refused naming -o, or
  taken with every line of a text part that names the folder naming it whole, between quotes or
  as the whole of an operand in parentheses (a blank would end `PARTS <folder>` or
  `LIBRARY <folder>`).
  A run must end at 2 naming the field's JSON path (or a path the run changed for it: the places
  a renamed name stands, the map field's flags and length, the table row), or at 0 or 4 with
  every program passing the GnuCOBOL check (--cobc; double-byte items read as their bytes), no
  character the workstation code page lacks accepted, and the value whole in the parts: no part
  holds its first three or last two characters outside the whole value (as given, or with its
  single-byte letters upper-cased; shift codes, or the end of a literal and the start of the
  next FILLER's, may stand between its characters; continued literals and comment lines joined;
  first or last characters the definition holds elsewhere are not looked for; the user, QYZUSRID or
  userID, may stand by its first four bytes too, as the preparation procedure's name QYZTPROC holds it), in the workstation code page's bytes in the parts of the
  workstation side and in the host code page's bytes in FMW sources and format modules (an
  object deck read as the bytes it loads), where a host text with a character the host code
  page lacks is listed too. Python has no codec of the double-byte tables' host code pages
  (IBM939, IBM930, IBM933, IBM935, IBM937): under those tables the host side is not checked. Not
  checked for wholeness: currencySign (written otherwise by design: "DM" is "M"), a renamed name
  of more than 8 bytes or one the run says it replaces (the programs cut names to fit), an SQL
  literal of more than 30 characters (split into pieces). At 0 or 4 every line of every COBOL
  part (.CBL, .CCP, .CPY) and every 80-byte record of every FMW source must also have balanced
  shift codes: each shift-out closed by a shift-in on its line, no shift-in without an open run,
  no empty pair, no run of an odd number of bytes; and an FMW source (host code page) no X'3F',
  the host's substitute byte (in the workstation code page of the COBOL parts it is "?"). The
  parts control files' lines and the COBOL parts' control characters are checked as in the inside
  kind. Whatever the end, standard error must be valid UTF-8. Anything else is an alarm; an alarmed run's definition is then run under the
  table alone, and where that alarms too the alarm is listed as the table's (where the reader
  refuses the definition under the table alone, the run tries nothing and is a note). Refusals are listed
  as notes by what they say, so that texts the reader refuses show beside the alarms.
  Sampling: the definitions the inside kind keeps on each target family. The widest values of
  each field run on every target family that lays the field out, under the double-byte tables in
  turn from the family; every other value of every table on one family, in turn (the texts with
  their own shift codes: one table of the five, in turn).
  Hazards (HAZARDS): every text field above also gets, under the default table, each control
  byte (X'00' to X'1F', X'7F'), a quotation mark, an apostrophe, "%", a blank, each parenthesis,
  a byte that is no UTF-8 (X'FF' in the file), 40 apostrophes and 40 quotation marks between
  letters, each between "QZH" and "KJ" (the character alone where the field is narrower), and a
  text of 300 characters; and a probe ("plain", "QZHAKJ"). All of a field's hazards run on one
  target family and definition, in turn from the field. A hazard must end at 2 naming the field
  (or, for the byte that is no UTF-8, the line and column the JSON reader stops at) and the
  character (X'hh', its escape or its name), with nothing written; or at 0 or 4 with no control
  byte but the shift codes in any line of any text part (all but format modules, object decks
  and FMW sources), no literal of a COBOL part left open at a line's end without a continuation
  line that goes on with its delimiter, the text whole where a part holds its beginning (a
  delimiter doubled, a midrange command's "+" continuation joined), and, where the field's probe
  stands whole in a part, the text whole in a part too. Besides the examples, a use definition
  on every target family (use_definition) holds the texts no example gives: a statement's quoted
  literal (move), the targets of xfer and dxfr, the call, transfer and file links (a remote call
  of location 3 on the transaction monitors), a message table and a MIX column; every SQL clause
  type of a definition gets the texts after its own text, and the run's own symbolic parameters
  (but QYZENV) get them as their values. With --only sql_application (that example and the use
  definitions): 8,779 runs, 15 minutes with --jobs 3 and --cobc on a busy machine.

"""

import glob
import json
import concurrent.futures
import os
import re
import subprocess
import tempfile
import zlib

from .common import ALARMS, MONITOR_TARGETS, TARGETS, at, controls_of, defined_names, documented_fields, documented_rows, members_of, renamed_everywhere, walk, where
from .judge import cobol_alarm, line_control_alarm, literal_alarm, parts_control_alarm, shift_code_alarm, text_line_alarm
from .members import HOST_VARIABLE
from .runner import candidates_by_key, kept_variants, run_mutation
from .tables import CODE_PAGE_NAMES, DOUBLE_BYTE_TABLES, TEXT_TABLES, on_table


# Fields of the docs' tables that hold no text of the workstation code page: the files and
# folders of this machine, which the run takes as written, and the run's conversion table, which
# each run of the kind sets itself.
TEXT_SKIPPED = {("Control record", field) for field in (
    "genOut", "templateDirectory", "reservedWordsFileName", "jobCardFileName", "userLinkEditFileName",
    "userBindFileName", "convTableName")}


# Fields whose value the parts hold otherwise than given, by design: the currency sign ("DM" is
# written "M"). Their runs are checked for all but the value's wholeness.
TEXT_TRANSFORMED = {("Control record", "currencySign")}


# Fields whose value a part also holds cut short by design, with the bytes kept: the user
# (QYZUSRID, from userID where no symbolic parameter gives it) stands by its first four bytes in
# the name of the preparation procedure, QYZTPROC ("* Link edit QZUS0930").
TEXT_CUT = {("Control record", "userID"): 4, ("symbolic parameter", "value of QYZUSRID"): 4}


# Records that no definition lays out, added to the first Control request as one object holding
# the field alone.
TEXT_ADDED_RECORDS = {"call link": "callLinks", "record-conversion link": "crtxLinks", "transfer link": "dxfrLinks",
                      "file link": "fileLinks", "function": "functions", "preparation record": "preparationRecord"}


# The column a table value is given in: added after the table's columns, 12 bytes wide.
TEXT_COLUMN_BYTES = 12


# An SQL literal of double-byte characters longer than a line's room (60 characters).
SQL_LITERAL_CHARACTERS = 61


# A text field without a width is given a text of this many bytes (the inside kind's widest).
TEXT_LONG_BYTES = 118


# Values other than a field's widest go to this many target families each, in turn.
TEXTS_TARGETS_PER_VALUE = 1


# Texts every text field is given besides the tables' own, under the default table: each control
# byte, the characters a line or an operand takes as its own (quotation marks, %, a blank,
# parentheses), a byte that is no UTF-8, and 40 apostrophes and 40 quotation marks between
# letters (a text that a literal's line cannot hold with its delimiters doubled, so that its
# continuation line falls among them), each between "QZH" and "KJ" (so that a byte lost or
# changed leaves "QZH" in a part without the whole text), and a text of 300 characters. "plain"
# is the field's probe: where its text stands whole in the parts, every text the field takes must
# stand there whole too (escaped as the part writes it).
HAZARD_NO_UTF8 = "\udcff"  # written into the definition as the byte X'FF' (surrogateescape)
HAZARDS = ([("plain", "A")] + [(f"byte {byte:02X}", chr(byte)) for byte in list(range(0x20)) + [0x7F]]
           + [("quotation mark", '"'), ("apostrophe", "'"), ("percent", "%"), ("blank", " "),
              ("opening parenthesis", "("), ("closing parenthesis", ")"), ("no UTF-8", HAZARD_NO_UTF8),
              ("apostrophes", "A'" * 40), ("quotation marks", 'A"' * 40)])
HAZARD_LONG = 300


def check_text_tables():
    """The tables' characters are what their rows say: every character in its workstation code
    page (and the fill characters in its host code page where Python has it), the double-byte
    ones two bytes long, and the lacking ones lacking."""
    for name, table in TEXT_TABLES.items():
        for character in table.get("letters", "") + table.get("trail", "") + table.get("symbols", "") + table.get("fill", ""):
            size = len(character.encode(table["ws"]))
            assert size == (2 if table.get("fill") else 1), (name, character)
        for character in table["lacks_ws"]:
            try:
                character.encode(table["ws"])
                raise AssertionError((name, character, "is in the workstation code page"))
            except UnicodeEncodeError:
                pass
        for character in table["lacks_host"]:
            character.encode(table["ws"])
        if table["host"]:
            table.get("letters", "").encode(table["host"])
            for character in table["lacks_host"]:
                try:
                    character.encode(table["host"])
                    raise AssertionError((name, character, "is in the host code page"))
                except UnicodeEncodeError:
                    pass


def json_path(path):
    """The JSON path as the reader's errors write it: tasks[1].define.members[0].map.name."""
    text = ""
    for step in path:
        text += f"[{step}]" if isinstance(step, int) else ("." if text else "") + step
    return text


def text_width(kind):
    """The bytes a text field of the kind cell takes at most, or None."""
    for pattern, less in ((r"at most (\d+) bytes", 0), (r"name fields? of (\d+) bytes", 1),
                          (r"1 to (\d+) (?:bytes|capital)", 0), (r"0 to (\d+) letters", 0)):
        found = re.search(pattern, kind)
        if found:
            return int(found.group(1)) - less
    return None


def text_size(value, table):
    """The bytes of the value in the table's workstation code page (a lacking character counts as
    a character of the table)."""
    size = 0
    for character in value:
        try:
            size += len(character.encode(table["ws"]))
        except UnicodeEncodeError:
            size += 2 if table.get("fill") else 1
    return size


def fitted(table, characters, width, pure):
    """A text of the characters, between "QZ" and "E" unless pure (double-byte characters only),
    shortened to the width: the prefix and suffix go first, then characters from the end."""
    if pure:
        forms = [characters]
    else:
        forms = ["QZ" + characters + "E", "QZ" + characters, characters]
    for form in forms:
        if width is None or text_size(form, table) <= width:
            return form
    while characters and text_size(characters, table) > width:
        characters = characters[:-1]
    return characters or None


def filled(table, width, over, pure):
    """A double-byte text of exactly the width in workstation bytes, or one byte over (a pure one:
    as many characters as fit, or one character over)."""
    fill = table["fill"] * (width // len(table["fill"]) + 2)
    if pure:
        return fill[:width // 2 + (1 if over else 0)] or None
    if width < 4:
        text = fill[:width // 2] + "E" * (width % 2)
    else:
        text = "QZ" + fill[:(width - 2) // 2] + "E" * ((width - 2) % 2)
    if over:
        text = text[:-1] + fill[0] if text.endswith("E") else text + "E"
    return text or None


def text_values(name, width, pure):
    """(label, value, every) of a table for a field of the width (None: none); pure: the field
    takes double-byte characters only: a double-byte table's characters of ASCII trail bytes, its
    letters and symbols in turn ("trail"), and the widest values ("exact", "over", or "long"
    without a width), which are tried on every target family."""
    table = TEXT_TABLES[name]
    values = []
    if not table.get("fill"):
        if pure:
            return []
        if table["letters"]:
            values.append(("letters", fitted(table, table["letters"], width, False), False))
        values.append(("lacks workstation", fitted(table, table["lacks_ws"], width, False), False))
        values.append(("lacks host", fitted(table, table["lacks_host"], width, False), False))
        return [value for value in values if value[1]]
    trail = "".join(a + b for a, b in zip(table["trail"], table["symbols"] or table["trail"][::-1]))
    values.append(("trail", fitted(table, trail, width, True), False))
    values.append(("lacks workstation", fitted(table, table["lacks_ws"] + ("" if not pure else table["fill"][0]), width, pure), False))
    values.append(("lacks host", fitted(table, table["lacks_host"] + ("" if not pure else table["fill"][0]), width, pure), False))
    if width is not None:
        values.append(("exact", filled(table, width, False, pure), True))
        values.append(("over", filled(table, width, True, pure), True))
    else:
        values.append(("long", filled(table, TEXT_LONG_BYTES, False, pure), True))
    return [value for value in values if value[1]]


def hazard_values(width):
    """(label, value) of the HAZARDS for a field of the width (None: none): "QZH<c>E", or "<c>E"
    or "<c>" alone where the field is narrower; and the text of HAZARD_LONG characters, which a
    field of a width must refuse."""
    values = []
    for label, character in HAZARDS:
        for value in ("QZH" + character + "KJ", character + "KJ", character):
            if width is None or len(value) <= width:
                values.append(("hazard " + label, value))
                break
    values.append(("hazard long", "QZH" + "".join(chr(65 + i % 26) for i in range(HAZARD_LONG - 5)) + "KJ"))
    return values


def quoted(value):
    """The value as a quoted literal of a statement: between apostrophes, or quotation marks where
    it holds an apostrophe."""
    return '"' + value + '"' if "'" in value else "'" + value + "'"


def use_definition(target, app_type):
    """A definition that uses the texts no example gives: APP on the target, of the application
    type, whose process P moves a quoted literal into the item T of its working storage W, calls
    PGMA through its call link (a remote call of location 3 on the transaction monitors, a dynamic
    one elsewhere), and transfers (xfer, and dxfr to the target of its transfer link); its message
    table APPMENU and its table DEPTS (of CHA and MIX columns) generated too; a file link with a
    conversion table; every Control request writing the run job (genExecJcl) and the preparation
    commands (genPrepJcl)."""
    def item(name, size, data_type):
        return {"name": name, "level": 3, "bytes": size, "dataType": data_type}
    monitor = target in MONITOR_TARGETS
    statements = [{"move": {"source": "'QZLIT'", "target": "T", "line": 1}},
                  {"call": {"name": "PGMA", "arguments": None, "line": 2}},
                  {"xfer": {"transaction": "'QZTRN'", "record": None, "map": None, "line": 3}},
                  {"dxfr": {"application": "'QZAPL'", "record": None, "line": 4}}]
    members = [
        {"record": {"name": "W", "recordType": "WORKSTOR", "items": [item("T", 20, "CHA")]}},
        {"process": {"name": "P", "procOption": "EXECUTE", "text": "MOVE\nCALL\nXFER\nDXFR",
                     "statements": statements}},
        {"table": {"name": "APPMENU", "tableType": "MESSAGE", "columns": [item("MSGNO", 4, "NUM"), item("MSGTEXT", 200, "CHA")],
                   "rows": [["1", "QZMSG"]]}},
        {"table": {"name": "DEPTS", "usedByAppl": True,
                   "columns": [item("DNO", 3, "CHA"), item("DNAME", 20, "CHA"), item("DMIX", 20, "MIX")],
                   "rows": [["100", "Accounting", "Mixed"]]}},
        {"psb": {"name": "APSB", "entries": [{"pcbType": "TP"}]}},
        {"application": {"name": "APP", "appType": app_type, "psbName": "APSB", "workStorName": "W",
                         "msgTablePrefix": "APPM", "mainProcesses": [{"name": "P"}]}}]
    control = {"targSys": target, "targetNLS": "ENU", "language": "ENU", "genOut": "out", "mbrName": "APP",
               "reservedWordsFileName": "ZQNRES.WRD", "decimalPoint": ".", "thousandMark": ",", "currencySign": "$",
               "genExecJcl": True, "genPrepJcl": True,
               "symbolicParameters": [{"name": "QYZENV", "value": target}, {"name": "QYZUSRID", "value": "QZUSER"}],
               "callLinks": [dict({"callName": "PGMA", "linkage": 4 if monitor else 2, "locationName": "QZLOC",
                                   "serverId": "QZSRV", "convTableName": "QZCVT"},
                                  **({"parmForm": 2, "location": 3} if monitor else {}))],
               "dxfrLinks": [{"fromApplName": "APP", "toApplName": "QZAPL", "linkage": 6}],
               "fileLinks": [{"fileName": "F", "linkage": 4, "convTableName": "QZCVT"}]}
    return {"tasks": [{"control": control}, {"define": {"members": members}}, {"genTable": "APPMENU"},
                      {"genTable": "DEPTS"}, {"genAppl": "APP"}]}


def use_variants(arguments, checker):
    """The use definitions (use_definition) that run as they stand, one per target family: of a
    main application on the transaction monitors, a batch one elsewhere, or the other where the
    first does not stand."""
    tried = []
    for target in TARGETS:
        kinds = ("MAIN", "MAINBATCH") if target in MONITOR_TARGETS else ("MAINBATCH", "MAIN")
        tried += [(f"texts use {kind}@{target}", json.dumps(use_definition(target, kind)), target) for kind in kinds]
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(arguments.jobs, 4)) as pool:
        ends = list(pool.map(run_mutation, [(arguments.zqngen, checker, name, text, "baseline", lambda copied: None)
                                            for name, text, _ in tried]))
    kept, targets = [], set()
    for (name, text, target), (_, _, status, alarm, _) in zip(tried, ends):
        if status in (0, 4) and alarm is None and target not in targets:
            kept.append((name, text, target))
            targets.add(target)
    print(f"texts: the use definition runs as it stands on {len(kept)} of {len(TARGETS)} target families: "
          f"{', '.join(sorted(targets))}", flush=True)
    return kept


def renamed_paths(document, old):
    """The paths that renamed_everywhere(old, ...) changes."""
    word = re.compile(r"(?<![A-Za-z0-9_-])" + re.escape(old) + r"(?![A-Za-z0-9_-])")
    return [path for path, value in walk(document) if path and isinstance(value, str) and (
        value == old or ((path[-1] in ("valueText", "indexKey") or (len(path) > 2 and path[-3] == "sqlClauses"))
                         and word.search(value)))]


def text_places(document):
    """Yields the places of the document's text fields: (record, field, path, width, place), place
    one of "text", "name" (a value that names a member or an item, renamed everywhere), "map
    text", "table CHA", "table DBCS", "sql", with the change that prepares the place."""
    tables = documented_fields()
    _, category = defined_names(document)
    laid_out = set()
    nothing = lambda copied: None
    for path, value, record, keys, kind, row in documented_rows(document, tables):
        laid_out.add(record)
        if kind == "as for an item member":
            kind, row = next((k, r) for ks, k, r in tables["item member"] if keys[0] in ks)
        if not re.match(r"(texts?|lines|name fields?)\b", kind):
            continue
        for field in keys:
            if (record, field) in TEXT_SKIPPED or (record == "SQL clause" and field == "text"):
                continue
            width, prepare, at_path = text_width(kind), nothing, path + (field,)
            if record == "symbolic parameter":
                # A parameter of its own after the run's, which QYZENV and the others keep.
                count = len(at(document, path[:-1]))
                at_path = path[:-1] + (count, field)
                prepare = (lambda list_path: lambda copied: at(copied, list_path).append(
                    {"name": "QZPARM", "value": "QZVALUE"}))(path[:-1])
                yield record, field, at_path, width, "text", prepare
                continue
            if record == "map field" and field == "text":
                length, start = value.get("length"), value.get("textPosition", 0)
                width = length - start if isinstance(length, int) and isinstance(start, int) and length > start else None
                yield record, field, at_path, width, "map text", prepare
                continue
            old = value.get(field)
            if isinstance(old, str) and old.upper().startswith("QYZ"):
                # A special name (QYZPRINT, QYZENV ...) means what it names: another is another thing.
                continue
            names = kind.startswith("name field") or field in ("name", "table", "group", "recordName", "fileName")
            if names and isinstance(old, str) and (old in category or (re.fullmatch(r"[A-Z][A-Z0-9#@$-]*", old)
                                                                       and len(renamed_paths(document, old)) > 1)):
                yield record, field, at_path, width, "name", prepare
            else:
                yield record, field, at_path, width, "text", prepare
    controls = [t for t, task in enumerate(document.get("tasks", [])) if isinstance(task, dict) and isinstance(task.get("control"), dict)]
    # The values of the run's own symbolic parameters, which its parts use (QYZENV names the target).
    for t in controls:
        for index, parameter in enumerate(document["tasks"][t]["control"].get("symbolicParameters") or []):
            if (isinstance(parameter, dict) and isinstance(parameter.get("name"), str)
                    and isinstance(parameter.get("value"), str) and parameter["name"].upper() != "QYZENV"):
                yield ("symbolic parameter", f"value of {parameter['name']}",
                       ("tasks", t, "control", "symbolicParameters", index, "value"), None, "text", nothing)
        break
    if controls:
        for record, key in TEXT_ADDED_RECORDS.items():
            if record in laid_out:
                continue
            for keys, kind, row in tables.get(record, []):
                if not re.match(r"(texts?|lines|name fields?)\b", kind):
                    continue
                for field in keys:
                    if key == "preparationRecord":
                        holder, at_path = {}, ("tasks", controls[0], "control", key, field)
                    else:
                        holder, at_path = [{}], ("tasks", controls[0], "control", key, 0, field)
                    prepare = (lambda key=key, holder=holder: lambda copied: copied["tasks"][controls[0]]["control"]
                               .__setitem__(key, json.loads(json.dumps(holder))))()
                    yield record, field, at_path, text_width(kind), "text", prepare
    # A table value, in a column added after the table's columns: of characters and double-byte.
    for path, kind, member in members_of(document):
        if kind != "table" or not isinstance(member, dict):
            continue
        if member.get("tableType") in ("MESSAGE", 4):
            # A message text: the last character column of the first row.
            columns, rows = member.get("columns"), member.get("rows")
            texts = [i for i, column in enumerate(columns or []) if isinstance(column, dict)
                     and column.get("dataType") in ("CHA", 1)]
            if texts and isinstance(rows, list) and rows and isinstance(rows[0], list) and len(rows[0]) > texts[-1]:
                yield ("table member", "message text", path + ("table", "rows", 0, texts[-1]),
                       columns[texts[-1]].get("bytes"), "text", nothing)
            continue
        columns, rows = member.get("columns"), member.get("rows")
        if not (isinstance(columns, list) and columns and isinstance(columns[0], dict) and isinstance(rows, list) and rows
                and isinstance(rows[0], (list, str))):
            continue
        level = columns[0].get("level", 3)
        for data_type in ("CHA", "MIX", "DBCS"):
            def prepare(copied, path=path, data_type=data_type, level=level):
                table = at(copied, path)["table"]
                count = len(table["columns"])
                table["columns"].append({"name": "QZCOL", "level": level, "bytes": TEXT_COLUMN_BYTES, "dataType": data_type})
                row = table["rows"][0]
                values = row.split("\t") if isinstance(row, str) else list(row)
                values = (values + [""] * count)[:count] + ["QZVALUE"]
                table["rows"][0] = values
            yield "table member", f"rows {data_type}", path + ("table", "rows", 0, len(columns)), TEXT_COLUMN_BYTES, \
                f"table {data_type}", prepare
        break
    # The quoted literal of a statement, and the targets of transfers (given as quoted literals).
    seen = set()
    for path, value in walk(document):
        if len(path) < 2 or not isinstance(value, str):
            continue
        statement = {("move", "source"): ("move literal", "literal"), ("dxfr", "application"): ("dxfr target", "target"),
                     ("xfer", "transaction"): ("xfer transaction", "target")}.get(tuple(path[-2:]))
        if statement and statement[0] not in seen and (statement[1] == "target" or value[:1] in ("'", '"')):
            seen.add(statement[0])
            yield "statement", statement[0], path, None, statement[1], nothing
    # Every SQL clause's text, one of each type: a text put after the clause's own.
    for path, value in walk(document):
        if len(path) > 2 and path[-3] == "sqlClauses" and path[-1] == "text" and isinstance(value, str):
            kind = at(document, path[:-1]).get("type", "SELECT")
            if ("sql clause", kind) not in seen:
                seen.add(("sql clause", kind))
                yield "SQL clause", f"text of {kind}", path, None, "sql clause", nothing
    # A literal in a WHERE clause: a G'...' literal of double-byte characters, or '...'.
    for path, value in walk(document):
        if (path and path[-1] == "sqlClauses" and isinstance(value, list)):
            for index, clause in enumerate(value):
                if (isinstance(clause, dict) and clause.get("type") in ("WHERE", 3) and isinstance(clause.get("text"), str)
                        and clause["text"].startswith("WHERE ")):
                    yield "SQL clause", "text", path + (index, "text"), None, "sql", nothing
                    return


def text_mutations(document):
    """For every text field of the document (text_places), the values of every table
    (text_values), each with the Control requests naming the table, and the HAZARDS under the
    default table. Each description starts with "texts <record>.<field>=<label> <table>"; the info
    carries what the run is checked for."""
    for record, field, path, width, place, prepare in text_places(document):
        pure_place = place == "table DBCS"
        runs = []
        for name in TEXT_TABLES:
            table = TEXT_TABLES[name]
            double_byte = bool(table.get("fill"))
            if pure_place and not double_byte:
                continue
            values = text_values(name, width if place != "sql" else None, pure_place)
            if place == "sql" and double_byte:
                values.append(("sql split", table["fill"] * (SQL_LITERAL_CHARACTERS // len(table["fill"]) + 1), True))
                values[-1] = (values[-1][0], values[-1][1][:SQL_LITERAL_CHARACTERS], True)
            if place == "map text" and name == "ZQNCVJPN":
                values.append(("unflagged", fitted(table, table["trail"][:2], width, False), False))
            if double_byte and not pure_place:
                values += shift_code_values(table, width if place != "sql" else None, (record, field, place),
                                            place in ("map text", "sql"))
                if place == "map text":
                    values.append(("dbcs single", "A" + table["fill"][0], True))
            for label, value, every in values:
                if value is None or (label.startswith(("shift", "dbcs single")) and width is not None
                                     and text_size(value, table) > width):
                    continue
                runs.append((name, label, value, every))
        # The hazards: each of a field on one target family and definition, that of its probe.
        runs += [("", label, value, False) for label, value in hazard_values(width if place != "sql" else None)]
        old = at(document, path) if place == "name" else None
        renamed = renamed_paths(document, old) if place == "name" else [path]
        for name, label, value, every in runs:
            double_byte = bool(TEXT_TABLES[name].get("fill"))
            pure = double_byte and all(ord(c) > 127 for c in value)
            paths, containers = list(renamed), []

            def change(copied, path=path, value=value, place=place, old=old, label=label, pure=pure, name=name,
                       prepare=prepare):
                on_table(name)(copied)
                prepare(copied)
                if place == "name":
                    renamed_everywhere(old, value)(copied)
                elif place == "sql":
                    # An apostrophe of the value is doubled, as an SQL string holds it.
                    inside = value.replace("'", "''")
                    literal = ("G'" + inside + "'") if pure else ("'" + inside + "'")
                    text = at(copied, path)
                    at(copied, path[:-1])[path[-1]] = "WHERE " + literal + " = " + literal + " AND " + text[len("WHERE "):]
                elif place in ("literal", "target"):
                    at(copied, path[:-1])[path[-1]] = quoted(value)
                elif place == "sql clause":
                    at(copied, path[:-1])[path[-1]] = at(copied, path) + " " + value
                else:
                    at(copied, path[:-1])[path[-1]] = value
                if place == "map text":
                    holder = at(copied, path[:-1])
                    if TEXT_TABLES[name].get("fill") and label != "unflagged":
                        holder["dbcs"], holder["mixed"] = pure, not pure
                    if label == "dbcs single":
                        holder["dbcs"], holder["mixed"] = True, False
            if place == "map text" and double_byte and label != "unflagged":
                paths = paths + [path[:-1] + (flag,) for flag in ("dbcs", "mixed", "length")]
            if place.startswith("table") or record == "table member":
                containers = [path[:-1]]
            key = (record, field, place, label) if every else (record, field, place, label, name)
            turn = key
            if label.startswith("shift") and not every:
                # One table of the double-byte ones, in turn from the field and the shape.
                key = turn = (record, field, place, label, "shift codes")
            if label.startswith("hazard "):
                turn = (record, field, place, "hazards")
            refused = label.startswith(("shift bad", "dbcs single"))
            yield (f"texts {record}.{field}={label} {name or 'default'} at {where(path)}", change,
                   {"kind": "texts", "key": key, "turn": turn, "every": every, "value": value, "table": name,
                    "refused": refused, "taken": label == "shift pair" and place in ("map text", "sql"),
                    "record": record, "field": field, "place": place, "pure": pure,
                    "hazard": label[len("hazard "):] if label.startswith("hazard ") else None,
                    "lines": field in ("text", "prolog", "afterText") or place == "sql clause",
                    "paths": [json_path(p) for p in paths], "containers": [json_path(p) for p in containers],
                    "control": json_path(("tasks", 0, "control", "convTableName"))})
    yield from edge_text_mutations(document)


# INTO lists a process's SQL clauses may give, "{h}" its first host variable, "{c}" a character of
# the table (none for the default): the list of a whole statement goes on past a bare word to
# FROM, an INTO against a literal, an INTO list inside the SELECT or FROM clause (beside the
# INTO clause the program writes), and words, numbers and expressions in the INTO clause itself,
# which takes host variables only. The reader must refuse each at the clause.
INTO_SHAPES = [("STATEMENT", "bare word", "SELECT C INTO {h}, X, 5 FROM T"),
               ("STATEMENT", "cast", "SELECT C INTO {h}, CAST(5 AS INT) FROM T"),
               ("STATEMENT", "special register", "SELECT C INTO {h}, CURRENT DATE FROM T"),
               ("STATEMENT", "negated word", "SELECT C INTO {h}, -X FROM T"),
               ("STATEMENT", "NULL after a word", "SELECT C INTO {h}, X NULL FROM T"),
               ("STATEMENT", "against a literal", "SELECT 'X'INTO {h}, 5 FROM T"),
               ("STATEMENT", "double-byte word", "SELECT C INTO {h}, {c}{c} FROM T"),
               ("SELECT", "inside SELECT", "C INTO {h}, 5"),
               ("FROM", "inside FROM", "T INTO {h}, 5"),
               ("INTO", "bare word", "{h}, X"),
               ("INTO", "double-byte word", "{h}, {c}{c}"),
               ("INTO", "shift pair inside a host variable", ":\x0e{c}{c}\x0f{c}")]


# Output folders (-o): with a blank, which an operand that names the folder unquoted would end
# at, and with the table's own characters (beyond ASCII).
FOLDER_SHAPES = [("folder blank", "QZ O E"), ("folder beyond ASCII", None)]


def edge_text_mutations(document):
    """The runs of the texts kind beyond the text fields: INTO lists (INTO_SHAPES) in each kind of
    clause a process gives, under the default table and one of double-byte characters, and the
    output folder (FOLDER_SHAPES) under every table, with the preparation parts written
    (genPrepJcl). Each INTO list must be refused at its clause; a folder refused naming -o, or
    taken with every line that names it whole."""
    control = json_path(("tasks", 0, "control", "convTableName"))
    clauses = {}
    for path, value in walk(document):
        if len(path) > 2 and path[-3] == "sqlClauses" and path[-1] == "text" and isinstance(value, str):
            kind = at(document, path[:-1]).get("type", "SELECT")
            kind = {0: "SELECT", 1: "INTO", 5: "STATEMENT", 10: "FROM"}.get(kind, kind)
            found = HOST_VARIABLE.search(value) or HOST_VARIABLE.search(json.dumps(at(document, path[:-2])))
            if found and kind not in clauses:
                clauses[kind] = (path, found.group(0))
    for kind, label, shape in INTO_SHAPES:
        if kind not in clauses:
            continue
        path, host = clauses[kind]
        for name in ("", "ZQNCVJPN"):
            character = TEXT_TABLES[name].get("fill", "")[:1]
            if "{c}" in shape and not character:
                continue
            value = shape.format(h=host, c=character)

            def change(copied, path=path, value=value, name=name):
                on_table(name)(copied)
                at(copied, path[:-1])[path[-1]] = value
            yield (f"texts SQL clause.{kind}=into {label} {name or 'default'} at {where(path)}", change,
                   {"kind": "texts", "key": ("SQL clause", kind, "into", label, name), "every": False, "value": value,
                    "table": name, "refused": True, "taken": False, "record": "SQL clause", "field": kind,
                    "place": "into", "pure": False, "paths": [json_path(path)], "containers": [], "control": control})
    if not controls_of(document):
        return
    for name, table in TEXT_TABLES.items():
        for label, folder in FOLDER_SHAPES:
            if folder is None:
                characters = table.get("trail", "")[:2] or table.get("letters", "")[:2]
                if not characters:
                    continue
                folder = "QZ" + characters + "E"
            elif name:
                continue
            def change(copied, name=name):
                # The preparation parts name the folder: every Control request has them written.
                on_table(name)(copied)
                for control in controls_of(copied):
                    control["genPrepJcl"] = True
            yield (f"texts output folder={label} {name or 'default'}", change,
                   {"kind": "texts", "key": ("output folder", "-o", "folder", label) if not name else
                    ("output folder", "-o", "folder", label, name), "every": not name, "value": folder,
                    "output": folder, "table": name, "refused": False, "taken": False, "record": "output folder",
                    "field": "-o", "place": "folder", "pure": False, "paths": [], "containers": [],
                    "control": control})


# Texts that bring their own shift codes, of a double-byte table's characters: a pair around a
# double-byte run (taken), and the badly formed ones (refused naming the text), one of which each
# field gets in turn.
SHIFT_CODE_BAD = [("lone shift-in", "{0}{1}\x0f"), ("pair around a blank", "\x0e {0}\x0f"),
                  ("shift-out before a letter", "\x0eA{0}\x0f"), ("empty pair", "QZ\x0e\x0fE")]


# A pair inside a run of double-byte characters, which the parts would write as two runs: a
# shift-out after the run's first character, a shift-in before its last. Each field gets one, in
# turn, besides one of SHIFT_CODE_BAD; and a run that a shift-out opens and the text ends ("shift
# open"), which every field takes, the parts closing the run on each line that holds it.
SHIFT_CODE_INSIDE = [("shift-out inside a run", "{0}\x0e{1}\x0f"), ("shift-in inside a run", "\x0e{0}\x0f{1}")]


def shift_code_values(table, width, field, every):
    """(label, value, every) of the texts with their own shift codes for a field of the width: a
    well-formed pair around a run between single-byte letters ("shift pair"; alone where the
    field is narrow; on every target family where `every`) and one badly formed text ("shift bad
    ...", SHIFT_CODE_BAD in turn)."""
    first, second = table["fill"][0], table["fill"][1]
    pair = "QZ\x0e" + first + second + "\x0fE"
    if width is not None and text_size(pair, table) > width:
        pair = "\x0e" + first + "\x0f"
    turn = zlib.crc32(repr(field).encode())
    label, form = SHIFT_CODE_BAD[turn % len(SHIFT_CODE_BAD)]
    inside, inside_form = SHIFT_CODE_INSIDE[turn % len(SHIFT_CODE_INSIDE)]
    opened = "QZ\x0e" + first + second
    if width is not None and text_size(opened, table) > width:
        opened = "\x0e" + first
    return [("shift pair", pair, every), ("shift bad " + label, form.format(first, second), False),
            ("shift bad " + inside, inside_form.format(first, second), False), ("shift open", opened, False)]


def texts_jobs(arguments, checker, sources):
    """The runs of the "texts" kind: on the definitions the inside kind keeps (kept_variants),
    each field's widest values on every target family that lays the field out, under the
    double-byte tables in turn from the family; each other value of each table on
    TEXTS_TARGETS_PER_VALUE families, in turn from the field and the value."""
    check_text_tables()
    kept = kept_variants(arguments, checker, sources) + use_variants(arguments, checker)
    candidates = candidates_by_key(kept, text_mutations)
    jobs = []
    for key, by_target in candidates.items():
        first = next(info for runs in by_target.values() for *_, info in runs)
        turn = zlib.crc32(repr(first.get("turn", key)).encode())
        targets = sorted(by_target, key=TARGETS.index)
        every = len(key) == 4
        if not every:
            targets = [targets[(turn + i) % len(targets)] for i in range(min(TEXTS_TARGETS_PER_VALUE, len(targets)))]
        for target in targets:
            runs = by_target[target]
            if every:
                table = DOUBLE_BYTE_TABLES[(turn + TARGETS.index(target)) % len(DOUBLE_BYTE_TABLES)]
                runs = [run for run in runs if run[5]["table"] == table] or runs
            runs = sorted(runs, key=lambda run: (run[0], run[1]))
            best = [run for run in runs if run[0] == runs[0][0]]
            _, name, text, description, change, info = best[turn % len(best)]
            jobs.append((arguments.zqngen, checker, name, text, description, change, dict(info, target=target)))
    print(f"texts: {len(jobs)} runs", flush=True)
    return jobs


def text_forms(value, codec, known="", cut=None):
    """The byte patterns of the value in the code page: (wholes, anchors). The whole value as
    given and with its single-byte letters upper-cased (ASCII letters alone, or every one), and
    with a quotation mark or apostrophe doubled, shift codes allowed between its characters, and
    the end of a literal and the start of the next FILLER's between them (a mixed text written as
    a FILLER for each run, its shift codes as FILLERs of their own); the anchors are
    its first three and last two characters, but those the definition itself holds elsewhere
    (`known`, its text). Characters the code page lacks: no wholes, and the anchor is the value's
    longest beginning the code page has. With `cut`, the value's first `cut` bytes (whole
    characters) are a whole too."""
    # The FILLERs of a mixed literal's group: a run's G"..." ends its item (USAGE DISPLAY-1), and
    # a shift code may stand as a FILLER of its own (VALUE X"0E") before the next.
    gap = (rb"[\x0e\x0f]*(?:[\"'][.]?[ ]*(?:\r?\n)?[ ]*(?:USAGE DISPLAY-1[.]?[ ]*)?\r?\n"
           rb"(?:[^\n]*FILLER[^\n]*VALUE X\"0[EF]\"[.]?[ ]*\r?\n)*[^\n]*FILLER[^\n]*VALUE\s*G?[\"'])?[\x0e\x0f]*")

    def pattern(characters):
        return gap.join(re.escape(c) for c in characters)
    upper_ascii = "".join(c.upper() if "a" <= c <= "z" else c for c in value)
    upper_all = "".join(c.upper() if c.isalpha() and len(c.upper()) == 1 and len(c.encode(codec, "replace")) == 1
                        and len(c.upper().encode(codec, "replace")) == 1 else c for c in value)
    wholes, anchors = [], []
    # A quotation mark or apostrophe doubled, as a literal delimited by it writes it.
    doubled = [form for text in (value, upper_ascii, upper_all)
               for form in (text, text.replace('"', '""'), text.replace("'", "''"),
                            text.replace('"', '""').replace("'", "''"))]
    for variant in dict.fromkeys(doubled):
        try:
            characters = [c.encode(codec) for c in variant]
        except UnicodeEncodeError:
            characters = None
        if characters is not None and cut is not None:
            kept = []
            while len(kept) < len(characters) and len(b"".join(kept + characters[len(kept):len(kept) + 1])) <= cut:
                kept.append(characters[len(kept)])
            wholes.append(pattern(kept))
        if characters is None:
            known = []
            for c in variant:
                try:
                    known.append(c.encode(codec))
                except UnicodeEncodeError:
                    break
            if len(known) >= 2:
                anchors.append(pattern(known))
            continue
        wholes.append(pattern(characters))
        if variant[:3] not in known:
            anchors.append(pattern(characters[:3]))
        if variant[-2:] not in known:
            anchors.append(pattern(characters[-2:]))
    return wholes, anchors


# The midrange command sources (message descriptions, command programs), whose lines go on in the
# next after a "+" at their end, from its first character that is no blank.
CONTINUED_PLUS_EXTENSIONS = (".MSG", ".CLP", ".CLJ", ".CLR", ".CLX")


def joined_lines(content, extension):
    """The part's bytes with the lines that go on in the next joined to it: a COBOL literal, word
    or comment line continued, and a midrange command's "+" (CONTINUED_PLUS_EXTENSIONS); an
    object deck as the bytes it loads."""
    joined = re.sub(rb"[ ]*\r?\n[ 0-9]{6}(-[ ]*[\"']?|\*[ ]*)", b"", text_of_object_deck(content))
    if extension in CONTINUED_PLUS_EXTENSIONS:
        joined = re.sub(rb"\+\r?\n[ ]*", b"", joined)
    return joined


def text_of_object_deck(content):
    """The bytes a host object deck (80-byte cards) loads, each TXT card's data at its address;
    any other content as it stands."""
    cards = [content[at:at + 80] for at in range(0, len(content), 80)]
    if len(content) % 80 or not cards or not all(card[:1] == b"\x02" for card in cards):
        return content
    image = bytearray()
    for card in cards:
        if card[1:4] == "TXT".encode("cp037"):
            address, size = int.from_bytes(card[5:8], "big"), int.from_bytes(card[10:12], "big")
            if len(image) < address + size:
                image.extend(b"\x00" * (address + size - len(image)))
            image[address:address + size] = card[16:16 + size]
    return bytes(image)


def whole_alarm(info, out, target, known="", cut=None):
    """Whether a part holds the value otherwise than whole: a part of the workstation side (every
    part but FMW sources and format modules, and DKWTXMR's format modules too) holds its first
    three or last two characters outside the whole value in the workstation code page, or a part
    of the host side the same in the host code page (where Python has it), or a beginning of it
    whose next character the host code page lacks. Literals, words and comment lines that go on in
    the next line are joined first."""
    table = TEXT_TABLES[info["table"]]
    value = info["value"]
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        if not os.path.isfile(part) or part.endswith(".cobc.cbl"):
            continue
        extension = os.path.splitext(part)[1].upper()
        host_side = extension == ".FMW" or (extension == ".FMT" and target != "DKWTXMR")
        codec = table["host"] if host_side else table["ws"]
        if codec is None:
            continue
        wholes, anchors = text_forms(value, codec, known, cut)
        with open(part, "rb") as file:
            content = file.read()
        joined = joined_lines(content, extension)
        rest = re.sub(b"|".join(sorted(wholes, key=len, reverse=True)), b"\x00", joined) if wholes else joined
        if any(re.search(anchor, rest) for anchor in anchors):
            whole = "whole " if wholes else f"with a character {CODE_PAGE_NAMES.get(codec, codec)} lacks "
            return (f"value not {whole}in {'the host' if host_side else 'the workstation'} code page in "
                    f"{os.path.basename(part)}") if wholes else f"value {whole}in {os.path.basename(part)}"
    return None


def whole_found(value, out, target):
    """Whether a part holds the value whole (text_forms), in the code page of its side."""
    table = TEXT_TABLES[""]
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        if not os.path.isfile(part) or part.endswith(".cobc.cbl"):
            continue
        extension = os.path.splitext(part)[1].upper()
        host_side = extension == ".FMW" or (extension == ".FMT" and target != "DKWTXMR")
        wholes, _ = text_forms(value, table["host"] if host_side else table["ws"])
        if not wholes:
            continue
        with open(part, "rb") as file:
            content = file.read()
        joined = joined_lines(content, extension)
        if re.search(b"|".join(wholes), joined):
            return True
    return False


# How a refusal names each hazard's character: its escape in the JSON form the message shows, its
# hex form, or its name.
HAZARD_NAMES = {"quotation mark": ('\\"', "quotation mark"), "apostrophe": ("'", "apostrophe"), "percent": ("%",),
                "quotation marks": ('\\"', "quotation mark"), "apostrophes": ("'", "apostrophe"),
                "blank": ("blank",), "opening parenthesis": ("(", "parenthes"), "closing parenthesis": (")", "parenthes"),
                "long": ("bytes", "characters", "long"), "no UTF-8": ("UTF-8",), "plain": ()}


def hazard_refusal_alarms(info, said, first, out):
    """What a refusal of a hazard lacks: the field named (its path, a path the run changed for it,
    or, for a byte that is no UTF-8, the place in the file the JSON reader stops at), the
    character named (HAZARD_NAMES; a control byte as X'hh', \\uhhhh or its JSON escape), and
    nothing written."""
    alarms = []
    named = [p for p in info["paths"] + info["containers"] if re.search(re.escape(p) + r"(?![\w\[])", said)]
    if info["hazard"] == "no UTF-8" and re.search(r"line \d+, column \d+", said):
        named.append("the place in the file")
    if not named:
        alarms.append(f"refused without naming the field: {first[:240]}")
    label = info["hazard"]
    if label.startswith("byte "):
        byte = int(label[len("byte "):], 16)
        names = (f"X'{byte:02X}'", f"\\u{byte:04x}", json.dumps(chr(byte))[1:-1]) + (
            ("NUL",) if byte == 0 else ("shift-out",) if byte == 0x0E else ("shift-in",) if byte == 0x0F else ())
    else:
        names = HAZARD_NAMES.get(label, ())
    # A printable character is named by the text the refusal shows too, and a long value by the
    # whole of it (a value the refusal cuts short gives its length instead).
    shown = json.dumps(info["value"], ensure_ascii=False)[1:-1]
    if names and not any(name in said for name in names) and not (
            label in HAZARD_NAMES and (len(info["value"]) <= 40 or label == "long") and shown in said):
        alarms.append(f"refused without naming the character ({label}): {first[:240]}")
    written = [os.path.relpath(p, out) for p in glob.glob(os.path.join(out, "**", "*"), recursive=True)
               if os.path.isfile(p)]
    if written:
        alarms.append(f"refused, yet wrote {len(written)} parts ({', '.join(sorted(written)[:3])})")
    return alarms


def lost_alarms(jobs, results):
    """The results, with an alarm added to each hazard run that ended at 0 or 4 without its text
    whole in any part where the probe of its field (hazard "plain", on the same definition) stands
    whole: a byte of the text lost or changed."""
    probes = {(job[2], job[6]["turn"]) for job in jobs if len(job) > 6 and job[6].get("hazard") == "plain"
              and job[6].get("found")}
    checked = []
    for job, (source, description, status, alarms, note) in zip(jobs, results):
        info = job[6] if len(job) > 6 else {}
        if info.get("hazard") and info.get("found") is False and (job[2], info["turn"]) in probes:
            alarms = (alarms or []) + [f"{info['record']}.{info['field']}: the text taken stands whole in no part, "
                                       f"where the field's plain text does"]
        checked.append((source, description, status, alarms, note))
    return checked


def folder_alarm(out, folder):
    """The first line of a text part the run wrote that names the output folder, whose name holds a
    blank, otherwise than between quotes or as the whole of an operand in parentheses (FROM(...)),
    where the blank would end the operand; or None."""
    if " " not in folder:
        return None
    path = os.path.join(out).encode().upper()
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        if not os.path.isfile(part) or ".cobc." in os.path.basename(part) or \
                os.path.splitext(part)[1].upper() in (".FMT", ".OBJ", ".CBL", ".CCP", ".CPY"):
            continue
        with open(part, "rb") as file:
            lines = file.read().split(b"\n")
        for number, line in enumerate(lines, 1):
            upper = line.upper().replace(b"\\", b"/")
            at = upper.find(path)
            while at >= 0:
                before, after = upper[at - 1:at] if at else b"", upper[at + len(path):at + len(path) + 1]
                if before not in (b'"', b"'") and not (before == b"(" and after == b")"):
                    return (f"the output folder's blank unquoted in a line of {os.path.basename(part)} "
                            f"(line {number}: {line[:100]!r})")
                at = upper.find(path, at + 1)
    return None


def run_texts(job):
    """One run of the texts kind: refused at 2 naming the field's path (or a path the run changed
    for it), or ended at 0 or 4 with every program passing the GnuCOBOL check (--cobc), the value
    whole in the parts and no character the workstation code page lacks accepted; standard error
    valid UTF-8 whatever the end. Returns (source, description, status, alarms, note)."""
    zqngen, checker, source, text, description, change, info = job
    document = json.loads(text)
    change(document)
    table = TEXT_TABLES[info["table"]]
    if info["place"] == "baseline":
        info = {key: value for key, value in info.items() if key != "output"}  # the definition alone
    alarms, note = [], None
    with tempfile.TemporaryDirectory(prefix="zqnsweep") as folder:
        definition = os.path.join(folder, "run.json")
        with open(definition, "wb") as file:
            # A hazard's byte that is no UTF-8 stands in the text as a lone surrogate.
            file.write(json.dumps(document, ensure_ascii=False).encode("utf-8", "surrogateescape"))
        try:
            done = subprocess.run([zqngen, "-o", os.path.join(folder, info.get("output", "out")), definition],
                                  cwd=folder, capture_output=True, timeout=120)
            said_bytes, status = done.stdout + done.stderr, done.returncode
        except subprocess.TimeoutExpired:
            said_bytes, status = b"timed out", -1
        try:
            said = said_bytes.decode("utf-8")
        except UnicodeDecodeError as error:
            alarms.append(f"standard error is not UTF-8: {said_bytes[max(0, error.start - 12):error.start + 4]!r}")
            said = said_bytes.decode("utf-8", "replace")
        lines = [line for line in said.splitlines() if line.strip()]
        first = re.sub(r"\S*zqnsweep\w*/", "", next((line for line in lines if re.search(r"ZQN\d{4}[SEUW]", line)),
                                                   lines[0] if lines else ""))
        internal = next((line for line in lines if any(a in line for a in ALARMS)), None)
        if internal is not None:
            alarms.append(re.sub(r"\S*zqnsweep\w*/", "", internal))
        out = os.path.join(folder, info.get("output", "out"))
        if status == 2 and info.get("hazard"):
            alarms += hazard_refusal_alarms(info, said, first, out)
            if not alarms:
                note = "refused: " + re.sub(r'"[^"]*"', '"..."', re.sub(r"^run\.json: \S+: ", "", first))[:150]
        elif status == 2:
            named = [p for p in info["paths"] if re.search(re.escape(p) + r"(?![\w\[.])", said)]
            named += ["-o"] if "output" in info and "(-o)" in said else []
            named += [p for p in info["containers"] if re.search(re.escape(p) + r"(?![\w])", said)]
            if not named and re.search(re.escape(info["control"]) + r"(?![\w\[.])", said):
                note = f"refused at the Control request's convTableName: {first[:200]}"
            elif not named:
                alarms.append(f"refused without naming the field: {first[:240]}")
            elif info.get("taken"):
                alarms.append(f"refused a text whose shift codes stand around its double-byte run: {first[:200]}")
            else:
                # What the refusal says, after the file and the path: listed as a note by kind.
                note = "refused: " + re.sub(r'"[^"]*"', '"..."', re.sub(r"^run\.json: \S+: ", "", first))[:150]
        elif status in (0, 4) and info.get("refused"):
            alarms.append(f"took {info['value']!r}, which the reader refuses naming the text")
        elif status in (0, 4):
            lacking = [c for c in info["value"] if c in table["lacks_ws"]]
            if lacking:
                alarms.append(f"accepted {lacking[0]!r}, which {CODE_PAGE_NAMES[table['ws']]} lacks")
            if checker:
                cobol = cobol_alarm(checker, document, out)
                if cobol:
                    alarms.append(cobol)
            for broken in (shift_code_alarm(out), parts_control_alarm(out), line_control_alarm(out),
                           folder_alarm(out, info.get("output", "")), text_line_alarm(out), literal_alarm(out)):
                if broken:
                    alarms.append(broken)
            # A line end in a field of lines (a 4GL text, a prolog) ends its line there, by design;
            # an SQL clause's tab, line feed or carriage return is a blank between its words.
            line_end = info.get("lines") and info.get("hazard") in (
                ("byte 09", "byte 0A", "byte 0D") if info["place"] == "sql clause" else ("byte 0A", "byte 0D"))
            checked = not line_end and (info["record"], info["field"]) not in TEXT_TRANSFORMED and " " not in info.get("output", "") and not (
                info["place"] == "name" and (text_size(info["value"], table) > 8 or "is replaced" in said)) and not (
                info["place"] == "sql" and len(info["value"]) > 30)
            if checked and not lacking and info["value"]:
                known = json.dumps(json.loads(text), ensure_ascii=False)  # the definition's own characters
                # The value's own shift codes may stand between its characters, or not at all
                # (DKWTXMR's parts hold the workstation's bytes), as any part's.
                whole = whole_alarm(dict(info, value=re.sub("[\x0e\x0f]", "", info["value"])), out, info["target"],
                                    known, TEXT_CUT.get((info["record"], info["field"])))
                if whole:
                    alarms.append(whole)
            if info.get("hazard"):
                # Whether the text stands whole in a part, for its field's probe (lost_alarms).
                info["found"] = whole_found(info["value"], out, info["target"]) if checked and not lacking else None
        elif status < 0:
            alarms.append(f"ended by signal {-status}" if status != -1 else "timed out")
        else:
            alarms.append(f"ended at {status}: {first[:240]}")
    prefix = f"{info['record']}.{info['field']}"
    return source, description, status, [f"{prefix}: {alarm}" for alarm in alarms] or None, note and f"{prefix}: {note}"
