"""Runs zqngen on mutated copies of the end-to-end definitions and the examples, and lists each
run that ends in the generator's internal error (message 62), an internal check, a crash or a
sanitizer report: a mistake in a definition must be refused by the definition reader instead.

The mutations are those a user makes: a member left out, a key left out, a reference renamed to
a name nothing defines or to another member's name, a record type, file kind, process option,
PCB type, table type, application type, target or data type swapped for another, the bytes or
decimals of an item set to none, one or the largest value, a processOption statement
left out, the PSB removed, a second application generated in the same run (its own working
storage, none, no map group, a called one receiving the first's working storage or an item);
names with a blank or a "#", BIN items of other sizes, groups smaller than their sub-items and
items at level 99, items that occur within groups that occur ("occurs ..."), subscripts beyond
the occurrences or on items that do not occur (also of SQL host variables), empty literals and
literals of 161 characters. Besides those, each kind named by the first word of its descriptions:
- "SQL": clause texts that repeat the keyword the program writes or leave out WHERE, texts on the
  clause types given by number only, "--" comments, cursors for update without their FOR UPDATE OF;
- "quoted subscript", "host variable followed by" and "INTO list": quoted subscripts of statement
  operands beyond ASCII ('é'; under ZQNCVJPN and ZQNCVKOR double-byte characters whose trail
  bytes are letters), SQL host variables followed directly by punctuation no name holds or by
  text beyond ASCII, and numbers, NULL and literals at the end of INTO clauses and in the INTO
  list of whole statements (SELECT 1 INTO :HOST, <value> FROM T): the reader must refuse each,
  and a run that ends at another code is listed like an internal error;
- "text": texts copied into comment lines with a line break (LF, CR, CR LF) or a tab inside;
- "preparation": in the first Control request, with the preparation commands written (genPrepJcl)
  and without, each preparation-record text and a symbolic parameter's value with a line feed, a
  tab, a quotation mark or a parenthesis, a parameter's name empty or with a blank, "=" or a
  quotation mark (and one named like a password with a quotation mark in its value), genOut
  (without -o) and the output folder (-o) with parentheses. A run must end at 2, or at 0 or 4
  with every :symparm line of its parts control files whole (`:symparm symbol=NAME value="VALUE".`,
  no line split) and the parentheses of every line of its preparation commands balanced;
- "shift": under ZQNCVJPN, shift codes inside a run of double-byte characters (a second shift-out
  before its shift-in, a shift-out whose run a blank follows without a shift-in) in each process's
  4GL text and each map field's text, which a run must refuse ("shift inside", at 2); and each
  record, process and item name renamed everywhere to one with a proper pair around its run
  ("shift pair"), whose run at 0 or 4 must have balanced shift codes in its COBOL parts;
- "SSA" and "PSB": a boolOp on every node (the last qualification of an SSA among them), a
  continuation first, odd valueTexts, relOps and command codes; PSB entries reordered, a SEGMENT
  entry first;
- "repeated": a generation request given again (at once, at the end, after a second Control
  request), and a Control request alone with its targSys or QYZENV swapped or left out;
- "map": maps past their devices, and a map group emptied of its maps;
- "tree": statement trees of shapes the analysis cannot read;
- "scope": statements whose names the application finds in one of several records or only on a
  PCB's path, CALL services with too few arguments or values for data, subscripts on map
  variables and columns and arrays as subscripts, and stores into the PCB mask;
- "domain": for every field of the docs' field tables (docs/DEFINITION-FORMAT.md), values just
  outside its domain: one character too many, a character outside its set, a value outside its
  list or range, a value of another type (a run that takes one, ending at 0 or 4, is listed like
  an internal error);
"""

import json
import re

from .common import GENERATION_KEYS, at, controls_of, defined_names, documented_fields, documented_rows, members_of, renamed_everywhere, set_at, walk, where
from .tables import on_table


# Keys whose text names another member, an item, a file or a process.
REFERENCE_KEYS = {
    "procObjectName", "fileName", "keyItemName", "workStorName", "psbName", "mapGroupName", "firstMapName",
    "redefineRecordName", "altSpecRecordName", "updateProcessName", "occurringItemName", "numOccursItemName",
    "varLengthItemName", "helpKey", "editRoutine", "errorRoutineName", "dbName", "segmentName", "parent",
    "searchColumn", "resultColumn", "fieldName", "hostVariable", "indexKey", "msgTablePrefix",
}


# Values each enumerated key may take, swapped in turn.
ENUM_SWAPS = {
    "recordType": ["INDEXED", "RELATIVE", "SERIAL", "WORKSTOR", "REDEFREC", "HDBSEG", "SQLROW"],
    "fileType": ["TDQUEUE", "KIDX", "MSGQ-SINGLE", "MSGQ-MULTI", "BSEQ", "LSQF", "KIDX-DYNAMIC", "SERIAL-RTS",
                 "SPOOL", "TSAUX", "TSMAIN", "KIDX-RTS"],
    "procOption": ["ADD", "CLOSE", "CONVERSE", "DELETE", "DISPLAY", "EXECUTE", "INQUIRY", "REPLACE", "SCAN",
                   "SCANBACK", "SETINQ", "SETUPD", "SQLEXEC", "UPDATE"],
    "pcbType": ["SEGMENT", "TP", "DB", "LSQF"],
    "tableType": ["UNSPECIFIED", "MATCHVALID", "MATCHINVALID", "RANGEMATCH", "MESSAGE"],
    "appType": ["MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH"],
    "targSys": ["HXABATCH", "HXBBATCH", "HXATXMR", "HXBTXMR", "DKWTXMR", "RXMDS", "ZVDTL", "QDBVS"],
    "dataType": ["BIN", "CHA", "DBCS", "HEX", "MIX", "NUM", "NUMC", "PACK", "PACF"],
}


# Sizes set to the edges of their range: none, one, the largest the definition format takes.
EDGE_VALUES = {
    "bytes": [0, 1, 65535],
    "decimals": [0, 18, 255],
}


MISSING = "ZQNNOPE"


def item_lists(document):
    """Yields (path, list) of the items of every record and the columns of every table."""
    for path, kind, member in members_of(document):
        if isinstance(member, dict) and kind in ("record", "table"):
            key = "items" if kind == "record" else "columns"
            if isinstance(member.get(key), list):
                yield path + (kind, key), member[key]


def named_kinds(document):
    """Yields the path of every name that becomes a COBOL word: records, items, columns, item
    members, processes, statement groups, maps, map variables and files."""
    for path, kind, member in members_of(document):
        if isinstance(member, dict) and kind in ("record", "item", "process", "stmtGroup", "map", "table"):
            if kind != "table":
                yield path + (kind, "name")
            for sub_path, value in walk(member):
                if sub_path and sub_path[-1] == "name" and len(sub_path) > 1 and sub_path[0] in ("items", "columns", "fields"):
                    yield path + (kind,) + sub_path
    for path, value in walk(document):
        if len(path) > 2 and path[-2] == "files" and isinstance(value, dict) and "name" in value:
            yield path + ("name",)


def name_character_mutations(document):
    """Names with a blank or a "#" inside."""
    for path in named_kinds(document):
        name = at(document, path)
        if isinstance(name, str) and len(name) > 1 and name != "*":
            for middle in (" ", "#"):
                yield f"name {name}->{name[0] + middle + name[1:]} at {where(path)}", set_at(path, name[0] + middle + name[1:])


def bin_size_mutations(document):
    """Items of data type BIN (also by a left-out data type) of other than 2, 4 or 8 bytes."""
    for path, value in walk(document):
        if isinstance(value, dict) and isinstance(value.get("bytes"), int) and value.get("dataType", "BIN") in ("BIN", 0):
            for size in (1, 3, 6):
                if size != value["bytes"]:
                    yield f"BIN bytes {value['bytes']}->{size} at {where(path)}", set_at(path + ("bytes",), size)


def group_size_mutations(document):
    """A group item given fewer bytes than its sub-items, and a last item put at level 99."""
    for path, items in item_lists(document):
        for index, item in enumerate(items[:-1]):
            following = items[index + 1]
            if (isinstance(item, dict) and isinstance(following, dict) and isinstance(item.get("bytes"), int)
                    and item.get("bytes", 0) > 1 and following.get("level", 0) > item.get("level", 0)):
                yield f"group bytes {item['bytes']}->1 at {where(path + (index,))}", set_at(path + (index, "bytes"), 1)
        if items and isinstance(items[-1], dict):
            yield f"group level {items[-1].get('level')}->99 at {where(path + (len(items) - 1,))}", \
                set_at(path + (len(items) - 1, "level"), 99)


def subscript_mutations(document):
    """Subscripts beyond the occurrences (0 and 9999), a subscript on a name that may not occur,
    and the same in the host variables of SQL clauses."""
    for path, value in walk(document):
        if isinstance(value, dict) and isinstance(value.get("subscript"), list) and len(value["subscript"]) == 2:
            for number in (0, 9999):
                yield f"subscript ->{number} at {where(path)}", set_at(path + ("subscript", 1), number)
        if path and path[-1] in ("target", "source") and isinstance(value, str) and re.fullmatch(r"[A-Z][A-Z0-9-]*", value):
            yield f"subscript {value}->{value}(2) at {where(path)}", set_at(path, {"subscript": [value, 2]})
        if path and path[-1] == "text" and isinstance(value, str) and re.search(r":[A-Z][A-Z0-9_-]*", value):
            subscripted = re.sub(r"(:[A-Z][A-Z0-9_-]*)(?!\()", r"\1(2)", value, count=1)
            yield f"subscript host variable at {where(path)}", set_at(path, subscripted)


def literal_mutations(document):
    """Quoted literals of statements made empty or longer than 160 characters."""
    for path, value in walk(document):
        if (isinstance(value, str) and len(value) >= 2 and value[0] == "'" and value[-1] == "'"
                and "statements" in path):
            yield f"literal ->'' at {where(path)}", set_at(path, "''")
            yield f"literal ->161 characters at {where(path)}", set_at(path, "'" + "L" * 161 + "'")


# The keyword the program writes before the text of an SQL clause, by the clause's type as
# the definition names or numbers it.
SQL_KEYWORDS = {"SELECT": "SELECT", 0: "SELECT", "INTO": "INTO", 1: "INTO", "SET": "SET", 2: "SET",
                "FOR UPDATE OF": "FOR UPDATE OF", 6: "FOR UPDATE OF", "VALUES": "VALUES", 7: "VALUES",
                "FROM": "FROM", 10: "FROM", "UPDATE": "UPDATE", 11: "UPDATE", "DELETE FROM": "DELETE FROM",
                12: "DELETE FROM", "INSERT INTO": "INSERT INTO", 14: "INSERT INTO"}


def sql_clause_text_mutations(document):
    """SQL clause texts: the keyword the program writes given again in the text, the WHERE of a
    WHERE clause left out, a clause of a type given by number only (4, 13, 15, 16) with a text,
    a "--" comment at the end of a text, and the FOR UPDATE OF clause of a cursor for update
    left out."""
    for path, value in walk(document):
        if not (path and path[-1] == "sqlClauses" and isinstance(value, list)):
            continue
        for index, clause in enumerate(value):
            if not isinstance(clause, dict) or not isinstance(clause.get("text"), str):
                continue
            text, kind = clause["text"], clause.get("type", "SELECT")
            at_text = path + (index, "text")
            keyword = SQL_KEYWORDS.get(kind) if isinstance(kind, (str, int)) else None
            if keyword:
                yield f"SQL clause keyword doubled at {where(at_text)}", set_at(at_text, keyword + " " + text)
            if kind in ("WHERE", 3) and text.upper().startswith("WHERE "):
                yield f"SQL clause WHERE left out at {where(at_text)}", set_at(at_text, text[len("WHERE "):])
            yield f"SQL clause -- comment at {where(at_text)}", set_at(at_text, text + " -- a comment")
            if kind in ("FOR UPDATE OF", 6):
                def drop(copied, path=path, index=index):
                    del at(copied, path)[index]
                yield f"SQL clause FOR UPDATE OF left out at {where(path + (index,))}", drop
        for number in (4, 13, 15, 16):
            def add(copied, path=path, number=number):
                at(copied, path).append({"type": number, "text": "ORDER BY 1"})
            yield f"SQL clause of type {number} with a text at {where(path)}", add


# Texts right after a name, each with the conversion table it is given under (none: the default):
# punctuation that no name holds, a letter beyond ASCII, a half-width katakana (one byte beyond
# ASCII) and double-byte characters whose trail bytes are the letters "q" (客 8B71) and "A"
# (갂 8141).
AFTER_NAME_TEXTS = [("", text) for text in (".X", "!", "%", "&", "?", "[1]", "{1}", "`", "\\", "'A'", '"A"', "\u00e9")] + [
    ("ZQNCVJPN", "\uff71"), ("ZQNCVJPN", "\u5ba2"), ("ZQNCVKOR", "\uac02")]


# Quoted subscripts beyond ASCII (and 'AB', which they must be refused as), each under its table.
QUOTED_SUBSCRIPTS = [("", "'AB'"), ("", "'\u00e9'"), ("ZQNCVJPN", "'\u5ba2'"), ("ZQNCVJPN", "G'\u5ba2'"),
                     ("ZQNCVKOR", "'\uac02'")]


# Values no INTO list takes, each under its table: a number, NULL, literals (after a double-byte
# character whose trail byte is "A", ア 8341), a double-byte literal and one of 25 characters,
# which becomes a data item of its own.
INTO_VALUES = [("", "5"), ("", "1.5"), ("", "NULL"), ("", "'A'"), ("", "X'41'"), ("ZQNCVJPN", "\u30a2'A'"),
               ("ZQNCVJPN", "G'\u5ba2'"), ("ZQNCVJPN", "G'" + "\u5ba2" * 25 + "'")]


# The host variable of a clause text: the mark and a name, not yet subscripted.
HOST_VARIABLE = re.compile(r":[A-Z][A-Z0-9_#@$-]*(?![A-Z0-9_#@$(-])")


def under_table(table, path, value):
    """The change that sets the value at the path, every Control request naming the table."""
    def change(copied):
        at(copied, path[:-1])[path[-1]] = value
        if table:
            on_table(table)(copied)
    return change


def quoted_subscript_mutations(document):
    """Quoted subscripts of statement operands beyond ASCII, under the table of their characters:
    each must be refused as 'AB' is, its characters quoted whole."""
    for path, value in walk(document):
        if isinstance(value, dict) and isinstance(value.get("subscript"), list) and len(value["subscript"]) == 2:
            for table, subscript in QUOTED_SUBSCRIPTS:
                yield (f"quoted subscript {subscript} {table or 'default'} at {where(path)}",
                       under_table(table, path + ("subscript", 1), subscript))


def host_variable_text_mutations(document):
    """SQL host variables followed directly by punctuation or text beyond ASCII (AFTER_NAME_TEXTS),
    and subscripted by a quoted character beyond ASCII: the analysis would read them into the
    name, so each must be refused at the clause."""
    for path, value in walk(document):
        if not (len(path) > 2 and path[-3] == "sqlClauses" and path[-1] == "text" and isinstance(value, str)):
            continue
        found = HOST_VARIABLE.search(value)
        if not found:
            continue
        for table, text in AFTER_NAME_TEXTS + [("", "('\u00e9')"), ("ZQNCVJPN", "('\u5ba2')")]:
            changed = value[:found.end()] + text + value[found.end():]
            yield f"host variable followed by {text} {table or 'default'} at {where(path)}", under_table(table, path, changed)


def into_list_mutations(document):
    """Values no INTO list takes (INTO_VALUES) at the end of each INTO clause, and in the INTO list
    of each whole statement (SELECT 1 INTO :HOST, <value> FROM T, its host variable the one the
    statement names): each must be refused at the clause."""
    for path, value in walk(document):
        if not (len(path) > 2 and path[-3] == "sqlClauses" and path[-1] == "text" and isinstance(value, str)):
            continue
        kind = at(document, path[:-1]).get("type", "SELECT")
        found = HOST_VARIABLE.search(value)
        for table, literal in INTO_VALUES:
            if kind in ("INTO", 1):
                yield (f"INTO list clause {literal} {table or 'default'} at {where(path)}",
                       under_table(table, path, value + ", " + literal))
            elif kind in ("STATEMENT", 5) and found:
                statement = f"SELECT 1 INTO {found.group(0)}, {literal} FROM T"
                yield (f"INTO list statement {literal} {table or 'default'} at {where(path)}",
                       under_table(table, path, statement))


# The kinds whose every mutation the reader must refuse: a run that ends otherwise is an alarm.
REFUSED_KINDS = ("quoted subscript ", "host variable followed by ", "INTO list ")


def text_line_break_mutations(document):
    """Texts that programs copy into comment lines (the 4GL texts of processes, statement groups
    and main processes, prologs, descriptions) with an LF, a CR, a CR LF or a tab put into their
    middle, at comment level STATEMENTS so that every such text reaches its comment lines."""
    breaks = (("LF", "\n"), ("CR", "\r"), ("CR LF", "\r\n"), ("tab", "\t"))

    def texts():
        for path, kind, member in members_of(document):
            if not isinstance(member, dict):
                continue
            for sub_path, value in walk(member):
                if not sub_path or not isinstance(sub_path[-1], str):
                    continue
                key = sub_path[-1]
                four_gl = key in ("text", "afterText") and (
                    (len(sub_path) == 1 and kind in ("process", "stmtGroup"))
                    or (len(sub_path) == 3 and sub_path[0] == "mainProcesses"))
                if four_gl or key in ("prolog", "description"):
                    if isinstance(value, str):
                        yield path + (kind,) + sub_path, value
                    elif isinstance(value, list) and value and isinstance(value[0], str):
                        yield path + (kind,) + sub_path + (0,), value[0]

    for path, value in texts():
        for name, brk in breaks:
            middle = len(value) // 2
            def change(copied, path=path, text=value[:middle] + brk + value[middle:]):
                at(copied, path[:-1])[path[-1]] = text
                for control in controls_of(copied):
                    control["commentLvl"] = "STATEMENTS"
            yield f"text break {name} at {where(path)}", change


def ssa_operator_mutations(document):
    """SSA operators: each boolOp, a boolOp put on every node (the last qualification of an SSA
    among them) or taken off, a continuation first or anywhere, a continuation node made to start
    an SSA, a qualification added after each node, odd valueTexts, relOps and command codes."""
    for path, value in walk(document):
        if not (path and path[-1] == "ssas" and isinstance(value, list) and value):
            continue
        where_ = where(path)
        for n, node in enumerate(value):
            if not isinstance(node, dict):
                continue
            for op in ("AND", "OR", 2, 3, "NONE"):
                yield f"SSA operator boolOp {op} at {where_}.{n}", set_at(path + (n, "boolOp"), op)
            yield f"SSA operator continuation at {where_}.{n}", set_at(path + (n, "continuation"), True)
            if node.get("continuation"):
                yield f"SSA operator no continuation at {where_}.{n}", set_at(path + (n, "continuation"), False)
            for text in ("-5", "5", "0.5", "+", "-", "", "(1)", "X(", "X)", ")", " ", "A(B)"):
                yield f"SSA operator valueText {text!r} at {where_}.{n}", set_at(path + (n, "valueText"), text)
            if isinstance(node.get("valueText"), str) and node["valueText"] and "(" not in node["valueText"]:
                for subscript in ("0", "-1", "X"):
                    yield (f"SSA operator valueText subscript {subscript} at {where_}.{n}",
                           set_at(path + (n, "valueText"), f"{node['valueText']}({subscript})"))
            for op in (6, 12, 14, 17):
                yield f"SSA operator relOp {op} at {where_}.{n}", set_at(path + (n, "relOp"), op)
            for codes in ("C", "D", "Q", "CD", "c", "*"):
                yield f"SSA operator commandCodes {codes} at {where_}.{n}", set_at(path + (n, "commandCodes"), codes)
            for op in (None, "AND"):
                def added(copied, path=path, n=n, op=op):
                    nodes = at(copied, path)
                    field = nodes[n].get("fieldName", "F")
                    text = nodes[n].get("valueText") or "X"
                    if op is not None:
                        nodes[n]["boolOp"] = op
                    nodes.insert(n + 1, {"continuation": True, "fieldName": field, "relOp": "EQ", "valueText": text})
                yield f"SSA operator qualification added after {where_}.{n} joined by {op}", added


def psb_entry_order_mutations(document):
    """PSB entry orders: the entries reversed, each moved to the front, neighbours swapped, the
    first made a SEGMENT entry, a SEGMENT entry put first, the first left out."""
    for path, value in walk(document):
        if not (len(path) >= 2 and path[-2] == "psb" and path[-1] == "entries" and isinstance(value, list) and value):
            continue
        where_ = where(path)

        def reorder(order, path=path):
            def change(copied):
                entries = at(copied, path)
                entries[:] = [entries[i] for i in order]
            return change
        count = len(value)
        yield f"PSB entry order reversed at {where_}", reorder(list(reversed(range(count))))
        for i in range(1, count):
            yield f"PSB entry order {i} first at {where_}", reorder([i] + [j for j in range(count) if j != i])
            yield f"PSB entry order {i - 1} and {i} swapped at {where_}", \
                reorder([i if j == i - 1 else i - 1 if j == i else j for j in range(count)])
        yield f"PSB entry order first dropped at {where_}", reorder(list(range(1, count)))
        yield f"PSB entry order first a SEGMENT at {where_}", set_at(path + (0, "pcbType"), "SEGMENT")

        def segment_first(copied, path=path):
            entries = at(copied, path)
            segment = next((e.get("segment") for e in entries if isinstance(e, dict) and e.get("segment")), "SEG")
            entries.insert(0, {"pcbType": "SEGMENT", "segment": segment})
        yield f"PSB entry order a SEGMENT put first at {where_}", segment_first


ENVIRONMENTS = ["QDBBMP", "QDBVS", "HXATXMR", "HXABATCH", "DKWTXMR", "JRW", "HXBBATCH", "HXBTXMR", "RXMDS", "ZVDTL",
                "ZVBATCH"]


def repeated_request_mutations(document):
    """Yields (description, change): a generation request given a second time (right after itself,
    at the end of the run, after a second Control request), and the first Control request alone,
    with its targSys swapped or left out and its QYZENV swapped, left out or named by no family."""
    tasks = document.get("tasks", [])
    controls = [t for t, task in enumerate(tasks) if isinstance(task, dict) and isinstance(task.get("control"), dict)]
    if not controls:
        return
    first = controls[0]
    for g, task in enumerate(tasks):
        if not (isinstance(task, dict) and any(key in task for key in ("genAppl", "genTable", "genMapGroup"))):
            continue
        label = " ".join(f"{key} {value}" for key, value in task.items())
        yield f"repeated request: {label} at once", (
            lambda g=g: lambda copied: copied["tasks"].insert(g + 1, json.loads(json.dumps(copied["tasks"][g]))))()
        yield f"repeated request: {label} at the end", (
            lambda g=g: lambda copied: copied["tasks"].append(json.loads(json.dumps(copied["tasks"][g]))))()
        yield f"repeated request: {label} after a second control", (
            lambda g=g: lambda copied: copied["tasks"].extend(
                [json.loads(json.dumps(copied["tasks"][first])), json.loads(json.dumps(copied["tasks"][g]))]))()

    def alone(target=None, environment=None):
        """The first Control request alone; target/environment: a value to set, "" to leave it out."""
        def change(copied):
            control = copied["tasks"][first]["control"]
            copied["tasks"] = [{"control": control}]
            if target == "":
                control.pop("targSys", None)
            elif target is not None:
                control["targSys"] = target
            parameters = [p for p in control.get("symbolicParameters", [])
                          if not (isinstance(p, dict) and str(p.get("name", "")).upper() == "QYZENV")]
            if environment is None:
                return
            if environment != "":
                parameters.append({"name": "QYZENV", "value": environment})
            control["symbolicParameters"] = parameters
        return change

    target = tasks[first]["control"].get("targSys")
    yield "repeated request: control alone", alone()
    yield "repeated request: control alone without targSys", alone(target="")
    yield "repeated request: control alone without targSys and QYZENV", alone(target="", environment="")
    yield "repeated request: control alone without targSys, QYZENV HXA", alone(target="", environment="HXA")
    yield "repeated request: control alone without targSys, QYZENV zvbatch", alone(target="", environment="zvbatch")
    for other in ENVIRONMENTS:
        if other != target:
            yield f"repeated request: control alone, QYZENV {other}", alone(environment=other)
            yield f"repeated request: control alone, targSys {other}", alone(target=other)
    yield "repeated request: control alone, QYZENV blank-padded", alone(environment=f"{target} ")
    yield "repeated request: control alone, QYZENV left out", alone(environment="")


def occurs_in_occurs_mutations(document):
    """An item of a record given an occurs of its own under a group that occurs, a group given an
    occurs above an item that occurs, and a group and its first sub-item both made to occur; the
    first and the last also with the bytes of the groups above the item doubled, so that its
    occurrences fit in them."""
    def occurring(changes, widened=()):
        def change(copied):
            for item_path, occurs in changes:
                at(copied, item_path)["occurs"] = occurs
            for group_path in widened:
                group = at(copied, group_path)
                if isinstance(group.get("bytes"), int):
                    group["bytes"] *= 2
        return change

    for path, items in item_lists(document):
        if path[-2] != "record":
            continue
        above = []  # (index, level, occurs) of the groups above the item
        for index, item in enumerate(items):
            if not isinstance(item, dict) or not isinstance(item.get("level", 0), int):
                above = []
                continue
            level = item.get("level", 0)
            if level == 77:
                break
            while above and above[-1][1] >= level:
                above.pop()
            occurs = item.get("occurs", 1) if isinstance(item.get("occurs", 1), int) else 1
            groups = tuple(path + (group,) for group, _, _ in above)
            here = path + (index,)
            if any(group_occurs > 1 for _, _, group_occurs in above) and occurs <= 1:
                yield f"occurs in occurs: item 1->2 at {where(here)}", occurring([(here, 2)])
                yield f"occurs in occurs: item 1->2, groups widened, at {where(here)}", occurring([(here, 2)], groups)
            if occurs > 1 and above and above[-1][2] <= 1:
                yield (f"occurs in occurs: group 1->3 above {where(here)}",
                       occurring([(path + (above[-1][0],), 3)]))
            following = items[index + 1] if index + 1 < len(items) else None
            if (isinstance(following, dict) and isinstance(following.get("level", 0), int)
                    and following.get("level", 0) > level and following.get("level") != 77):
                yield (f"occurs in occurs: group and sub-item ->2 at {where(here)}",
                       occurring([(here, 2), (path + (index + 1,), 2)], groups + (here,)))
            above.append((index, level, occurs))


# The rows and columns of the device table's devices, by name and by number.
DEVICE_SIZES = [("6812-2", 24, 80), ("6821-2", 6, 40), ("6811-1", 12, 40), ("6821-4", 16, 64), ("6812-1", 12, 80),
                ("6812-3", 32, 80), ("6812-4", 43, 80), ("6812-5", 27, 132), ("6812-1B", 12, 80),
                ("6812-2B", 24, 80), ("6812-3B", 32, 80), ("6812-4B", 43, 80), ("6812-5B", 27, 132),
                ("ANY-1D", 12, 80), ("ANY-2D", 24, 80), ("ANY-3D", 32, 80), ("ANY-4D", 43, 80),
                ("ANY-5D", 27, 132), ("ANY-D", 255, 160), ("PRINTER", 255, 132), ("PRINT-B", 255, 132),
                ("6831", 255, 132), ("6841D", 24, 80), ("6841P", 255, 158)]


def map_device_mutations(document):
    """Maps out of their devices: a start row or column that puts the map's last row or column one
    past its largest device, a size one past it, and a start row of 65535; and a map group emptied
    of its maps (every map member that names it left out)."""
    sizes = {name: (rows, cols) for name, rows, cols in DEVICE_SIZES}
    sizes.update({number: (rows, cols) for number, (_, rows, cols) in enumerate(DEVICE_SIZES)})
    for path, kind, member in members_of(document):
        if kind != "map" or not isinstance(member, dict) or not isinstance(member.get("devices"), list):
            continue
        known = [sizes[d] for d in member["devices"] if isinstance(d, (str, int)) and d in sizes]
        if not known:
            continue
        rows, cols = max(r for r, _ in known), max(c for _, c in known)
        name = member.get("name")
        map_rows, map_cols = member.get("rows", 0), member.get("cols", 0)
        if isinstance(map_rows, int) and 0 < map_rows <= rows:
            yield f"map device startRow ->{rows - map_rows + 2} of {name}", set_at(path + (kind, "startRow"), rows - map_rows + 2)
        if isinstance(map_cols, int) and 0 < map_cols <= cols and member.get("startRow", 0) != 0:
            yield f"map device startCol ->{cols - map_cols + 2} of {name}", set_at(path + (kind, "startCol"), cols - map_cols + 2)
        yield f"map device rows ->{rows + 1} of {name}", set_at(path + (kind, "rows"), rows + 1)
        yield f"map device cols ->{cols + 1} of {name}", set_at(path + (kind, "cols"), cols + 1)
        yield f"map device startRow ->65535 of {name}", set_at(path + (kind, "startRow"), 65535)
    for _, kind, member in members_of(document):
        if kind != "mapGroup" or not isinstance(member, dict):
            continue
        group = member.get("name")

        def empty(copied, group=group):
            for task in copied.get("tasks", []):
                if isinstance(task, dict) and "define" in task:
                    task["define"]["members"] = [m for m in task["define"].get("members", [])
                                                 if not (isinstance(m, dict) and isinstance(m.get("map"), dict)
                                                         and m["map"].get("group") == group)]
        yield f"map group {group} emptied of its maps", empty


def statement_tree_mutations(document):
    """Statement trees of shapes the analysis cannot read, or whose names it looks up among the
    wrong kinds: a sign over a name or over a sign, an expression or a list where one operand
    stands, a name as a condition, a literal as the subject of a test, a list of test words, a
    quoted token without its delimiters or with a lone one inside, a number token of letters, a
    token without text, a column of FIND and RETR that is an item of a record, a record moved from
    or into an item, a literal or a special word, a record compared, a subscript of a literal, a
    transfer with the map ".", test words that no condition of QYZSYS or of another special word
    has, arithmetic into a special word of text, a decimal literal moved (into whatever the
    statement moves it), and a special word, a number of ten digits or a decimal number passed to
    a program. Each description starts with "tree"."""
    records = [m.get("name") for _, kind, m in members_of(document) if kind == "record" and isinstance(m, dict)]
    items = [i.get("name") for _, kind, m in members_of(document) if kind == "record" and isinstance(m, dict)
             for i in m.get("items", []) if isinstance(i, dict) and isinstance(i.get("name"), str) and i.get("name") != "*"]
    record = next((r for r in records if isinstance(r, str)), MISSING)
    item = items[0] if items else MISSING

    def put(path, value):
        def change(copied):
            at(copied, path[:-1])[path[-1]] = value
        return change

    def appended(path, statement):
        def change(copied):
            at(copied, path).append(statement)
        return change

    for path, value in list(walk(document)):
        if not path or not isinstance(value, dict) or len(value) != 1:
            continue
        kind, parts = next(iter(value.items()))
        if not isinstance(parts, dict):
            continue
        here = where(path)
        if kind == "assign":
            yield f"tree signed target at {here}", put(path + (kind, "target"), {"unaryMinus": parts.get("target")})
            yield f"tree quoted A'B computed at {here}", put(path + (kind,), dict(
                parts, moveForm=False, source={"add": [{"token": {"text": "A'B", "class": "quoted"}}, 1]}))
            yield f"tree condition in a sum at {here}", put(path + (kind,), dict(
                parts, moveForm=False, source={"add": [1, {"condition": [item, "=", 1]}]}))
            yield f"tree record target in the move form at {here}", put(path + (kind,), dict(
                parts, moveForm=True, target=record, source=item))
            yield f"tree record source into a special word at {here}", put(path + (kind,), dict(
                parts, moveForm=True, target="QYZDAY", source=record))
            yield f"tree computed into a special word of text at {here}", put(path + (kind,), dict(
                parts, moveForm=False, target="QYZAID", source=1))
        if kind == "move":
            yield f"tree signed names moved at {here}", put(path + (kind,), dict(
                parts, source={"unaryMinus": parts.get("source")}, target={"unaryMinus": parts.get("target")}))
            yield f"tree sign over a sign moved at {here}", put(path + (kind, "source"), {"unaryMinus": {"unaryMinus": 5}})
            yield f"tree literal into a record at {here}", put(path + (kind,), dict(parts, source="'X'", target=record))
            yield f"tree lone apostrophe at {here}", put(path + (kind, "source"), "'A'B'")
            yield f"tree number of letters at {here}", put(path + (kind, "source"), {"token": {"text": "ABC", "class": "number"}})
            yield f"tree token without text at {here}", put(path + (kind, "source"), {"token": {"text": None}})
            yield f"tree subscript of a literal at {here}", put(path + (kind, "source"), {"subscript": [item, "'X'"]})
            yield f"tree decimal literal moved at {here}", put(path + (kind, "source"), "12.5")
        if kind in ("if", "while") and isinstance(parts.get("condition"), dict):
            yield f"tree quoted token compared at {here}", put(path + (kind, "condition"), {
                "condition": [{"token": {"text": item, "class": "quoted"}}, "=", 1]})
            yield f"tree parenthesised operand compared at {here}", put(path + (kind, "condition"), {
                "condition": [{"paren": item}, "=", 1]})
            yield f"tree list after IN at {here}", put(path + (kind, "condition"), {"condition": [item, "IN", [1, 2]]})
            yield f"tree name as condition at {here}", put(path + (kind, "condition"), item)
            yield f"tree record compared at {here}", put(path + (kind, "condition"), {"condition": [record, "=", "'X'"]})
            yield f"tree literal tested at {here}", put(path + (kind, "condition"), {"condition": ["'A.B'", "IS", "NUMERIC"]})
            yield f"tree QYZSYS tested for TRUNC at {here}", put(path + (kind, "condition"), {"condition": ["QYZSYS", "IS", "TRUNC"]})
            yield f"tree special word tested for NULL at {here}", put(path + (kind, "condition"), {"condition": ["QYZDAY", "IS", "NULL"]})
        if kind == "test":
            for literal in ("'A.B'", "'A''B'", "9" * 32):
                yield f"tree test of {literal} at {here}", put(path + (kind, "operand"), literal)
            yield f"tree list of test words at {here}", put(path + (kind, "keyword"), ["NUMERIC", "BLANK"])
        if kind == "retr":
            yield f"tree result column an item at {here}", put(path + (kind, "resultColumn"), item)
            yield f"tree retr into a record at {here}", put(path + (kind, "target"), record)
        if kind == "find":
            yield f"tree find column an item at {here}", put(path + (kind, "column"), item)
            yield f"tree record looked up at {here}", put(path + (kind, "value"), record)
        if kind == "xfer":
            yield f"tree transfer map . at {here}", put(path + (kind, "map"), ".")
        if kind == "call":
            for argument in ("QYZDAY", 1234567890, "1.5"):
                yield f"tree call argument {argument} at {here}", put(path + (kind, "arguments"), [argument])
    for path, kind, member in members_of(document):
        if kind == "process" and isinstance(member, dict) and isinstance(member.get("statements"), list):
            yield f"tree transfer map . added to {member.get('name')}", appended(
                path + (kind, "statements"), {"xfer": {"transaction": "TX01", "map": ".", "line": 1}})


def outside_values(kind, row):
    """Values just outside what a field of the kind cell takes: one character too many, a
    character outside its set, a value outside its list or range, a value of another type."""
    def most(pattern):
        # A limit that holds only on some targets ("...; on HXATXMR ... at most 4 bytes") is no
        # limit of the field on every target.
        found = re.search(pattern, kind.split("; on ")[0])
        return int(found.group(1)) if found else None
    if "enumeration" in kind:
        numbers = [int(n) for n in re.findall(r"\((\d+)\)", row)] + [int(n) for n in re.findall(r"\b(\d+)\b", row)]
        values = ["NOSUCH", max(numbers + [0]) + 1, 256]
        return values + ([0] if "0 included" in row else [])
    if "capital letters, digits" in kind:
        n = most(r"1 to (\d+)")
        return ["A" * (n + 1), "A B", "1A", "ab"]
    if "of a file name" in kind:
        n = most(r"1 to (\d+)")
        return ["F" * (n + 1), "A/B", "A\tB", ""]
    if "without blanks or control characters" in kind:
        n = most(r"at most (\d+) bytes")
        return (["T" * (n + 1)] if n is not None else []) + ["A B", "A\nB"]
    if "a sign before or after the digits or none" in kind:
        n = most(r"at most (\d+) digits")
        return ["1" * (n + 1), "12A", "1.2.3", "+12-"]
    if "bytes of command codes" in kind:
        n = most(r"at most (\d+) bytes")
        return ["C" * (n + 1), "c", "*L", "QK"]
    if re.search(r'character: (".") or (".")', kind):
        return ["X", "-", "l"]
    values = []
    if "without control characters" in kind:
        values.append("A\nB")
        n = most(r"at most (\d+) bytes")
        if n is not None:
            values.append("X" * (n + 1))
    width = most(r"name fields? of (\d+) bytes")
    if width is not None:
        return values + ["N" * width, 5]
    if values:
        return values + [5]
    listed = re.match(r"small numbers?: 0 \(none\)((?:, \d+)*(?: or \d+))$", kind)
    if listed:
        numbers = [int(n) for n in re.findall(r"\d+", listed.group(1))]
        return [min(set(range(1, 256)) - set(numbers)), 256]
    bounds = re.search(r"(-?\d+) to (\d+)", kind)
    if bounds:
        low, high = int(bounds.group(1)), int(bounds.group(2))
        below = low - 1 if (low != 0 or "number" in kind) and not (low == 1 and "0 (none)" in kind) else None
        return [high + 1, "1"] + ([below] if below is not None else [])
    for word, value in (("double-byte character", ["ABC"]), ("small numbers?", [256, -1]), ("bytes?", [256, -1]),
                        ("numbers?", [4294967296, -1]), ("flags?", ["yes", -1]), ("characters?", ["AB", 256]),
                        ("statement list", [5]), ("texts?", [5, "A\u0000B"]), ("lines", [5]),
                        ("list", [5]), ("object", [5])):
        if re.match(word + r"\b", kind):
            return value
    return []


def domain_mutations(document):
    """For every documented field of every record the document lays out (the first object of each
    record), values just outside the field's domain: the reader must refuse each (exit status 2)."""
    for path, _, record, keys, kind, row in documented_rows(document, documented_fields()):
        for field in keys:
            for outside in outside_values(kind, row):
                yield (f"domain {record}.{field}={json.dumps(outside)[:24]} at {where(path)}",
                       set_at(path + (field,), outside))


def statement_scope_mutations(document):
    """Statements whose names the generated application finds elsewhere than the reader could
    tell before: an item of each record moved into an item of the first record (a segment
    reached only as a parent in some PSB among them), each name defined in several records moved
    into each other, the services QYZCONV, QYZCONCT and the check-digit services called with too
    few arguments or with values where they take data, subscripts on map variables and columns
    and names that are arrays as subscripts, and stores into the PCB mask. Each description
    starts with "scope"."""
    records = [m for _, kind, m in members_of(document) if kind == "record" and isinstance(m, dict)]
    maps = [m for _, kind, m in members_of(document) if kind == "map" and isinstance(m, dict)]
    tables = [m for _, kind, m in members_of(document) if kind == "table" and isinstance(m, dict)]
    names = lambda record: [i.get("name") for i in record.get("items", []) if isinstance(i, dict)
                            and isinstance(i.get("name"), str) and i.get("name") != "*"]
    firsts = [names(r)[0] for r in records if names(r)]
    shared = sorted({n for r in records for n in names(r)
                     if sum(n in names(other) for other in records) > 1})[:6]
    variables = sorted({(f.get("variable") or {}).get("name") for m in maps for f in m.get("fields", [])
                        if isinstance(f, dict) and isinstance((f.get("variable") or {}).get("name"), str)
                        and (f.get("variable") or {}).get("name")})[:4]
    columns = [c.get("name") for t in tables for c in t.get("columns", []) if isinstance(c, dict)][:2]
    occurring = [i.get("name") for r in records for i in r.get("items", [])
                 if isinstance(i, dict) and isinstance(i.get("occurs"), int) and i.get("occurs") > 1][:2]

    def inserted(path, statement):
        def change(copied):
            at(copied, path).insert(0, statement)
        return change

    for path, kind, member in members_of(document):
        if kind != "process" or not isinstance(member, dict) or not isinstance(member.get("statements"), list):
            continue
        here = path + (kind, "statements")
        line = {"line": 1}
        target = firsts[0] if firsts else MISSING
        for name in firsts:
            yield f"scope move {name} into {target}", inserted(here, {"move": dict(line, source=name, target=target)})
        for source in shared:
            for into in shared:
                if source != into:
                    yield f"scope move {source} into {into}", inserted(here, {"move": dict(line, source=source, target=into)})
        for service, arguments in (("QYZCONV", []), ("QYZCONV", ["'X'"]), ("QYZCONV", ["QYZDAY"]), ("QYZCONV", [5]),
                                   ("QYZCONV", [target]), ("QYZCONCT", [target]), ("QYZC10", [target]),
                                   ("QYZC11", [target, 4]), ("QYZG10", [target, 4, 0]), ("QYZG11", [target, 4, target])):
            yield f"scope call {service} {arguments}", inserted(here, {"call": dict(line, name=service, arguments=arguments)})
        for name in variables + columns:
            yield f"scope subscript on {name}", inserted(here, {"move": dict(line, source={"subscript": [name, 2]}, target=target)})
        if occurring:
            for name in occurring + columns + variables:
                yield f"scope {name} as a subscript", inserted(here, {"move": dict(
                    line, source={"subscript": [occurring[0], name]}, target=target)})
        yield "scope store into QYZDLPCB", inserted(here, {"move": dict(line, source=target, target="QYZDLPCB")})
        yield "scope QYZDLPCB read", inserted(here, {"move": dict(line, source="QYZDLPCB", target=target)})
        break


def mutations(document):
    """Yields (description, change): the change makes the mutation in a copy of the document."""
    names, category = defined_names(document)

    def changed(path, value=None, delete=False):
        def change(copied):
            holder = at(copied, path[:-1])
            if delete:
                del holder[path[-1]]
            else:
                holder[path[-1]] = value
        return change

    def where(path):
        return ".".join(str(step) for step in path)

    # A member left out; a key of a member (or of the Control request) left out.
    for path, kind, member in members_of(document):
        yield f"drop {kind} {member.get('name') if isinstance(member, dict) else '?'}", changed(path, delete=True)
        if isinstance(member, dict):
            for key in member:
                if key != "name":
                    yield f"drop {kind}.{key} of {member.get('name')}", changed(path + (kind, key), delete=True)
    for t, task in enumerate(document.get("tasks", [])):
        if isinstance(task, dict) and isinstance(task.get("control"), dict):
            for key in task["control"]:
                yield f"drop control.{key}", changed(("tasks", t, "control", key), delete=True)

    for path, value in list(walk(document)):
        if not path:
            continue
        key = path[-1]
        # A reference key left out.
        if key in REFERENCE_KEYS:
            yield f"drop {where(path)}", changed(path, delete=True)
        # Swapped enumerations.
        if key in ENUM_SWAPS and isinstance(value, str):
            for other in ENUM_SWAPS[key]:
                if other != value:
                    yield f"{key} {value}->{other} at {where(path)}", changed(path, other)
        # Sizes at their edges.
        if key in EDGE_VALUES and isinstance(value, int) and not isinstance(value, bool):
            for other in EDGE_VALUES[key]:
                if other != value:
                    yield f"{key} {value}->{other} at {where(path)}", changed(path, other)
        # A processOption statement left out.
        if isinstance(value, dict) and "processOption" in value and isinstance(path[-1], int):
            yield f"drop processOption statement at {where(path)}", changed(path, delete=True)
        # A name renamed: to one nothing defines, and to the name of another of its category.
        if isinstance(value, str) and value in category and key != "name":
            yield f"rename {value}->{MISSING} at {where(path)}", changed(path, MISSING)
            others = sorted(n for n in names[category[value]] if isinstance(n, str) and n != value)
            for other in others[:2]:
                yield f"rename {value}->{other} at {where(path)}", changed(path, other)

    for kinds in (name_character_mutations, bin_size_mutations, group_size_mutations, subscript_mutations,
                  literal_mutations, sql_clause_text_mutations, text_line_break_mutations, ssa_operator_mutations,
                  psb_entry_order_mutations, repeated_request_mutations, occurs_in_occurs_mutations,
                  map_device_mutations, statement_tree_mutations, domain_mutations, statement_scope_mutations,
                  preparation_text_mutations, shift_code_inside_mutations,
                  quoted_subscript_mutations, host_variable_text_mutations, into_list_mutations):
        yield from kinds(document)

    # The PSBs removed together with every psbName.
    if "psb" in names:
        def remove_psbs(copied):
            for task in copied.get("tasks", []):
                if isinstance(task, dict) and "define" in task:
                    task["define"]["members"] = [m for m in task["define"].get("members", [])
                                                 if not (isinstance(m, dict) and "psb" in m)]
        yield "remove every PSB", remove_psbs

    yield from two_application_mutations(document)


# The preparation record's texts, each defined as a symbolic parameter of the run and listed on a
# :symparm line of the parts control file; the passwords never are.
PREPARATION_TEXTS = ("sqlDatabase", "databaseUser", "databasePassword", "destinationHost", "destinationUserId",
                     "destinationPassword", "destinationDirectory", "sessionName", "destinationAccount",
                     "ftpCommandDbcs", "ftpCommandSbcs", "sendCommandDbcs", "transferType")


PREPARATION_CHARACTERS = (("LF", "\n"), ("tab", "\t"), ("quotation mark", '"'), ("opening parenthesis", "("),
                          ("closing parenthesis", ")"))


def preparation_text_mutations(document):
    """The texts the run writes into the parts control file and the preparation commands, in the
    first Control request, with the preparation commands written (genPrepJcl) and without: each
    preparation-record text and a symbolic parameter's value with a control character, a quotation
    mark or a parenthesis; a parameter's name empty or with a blank, "=" or a quotation mark;
    genOut and the output folder (-o) with a parenthesis."""
    controls = controls_of(document)
    if not controls:
        return

    def changed(edit, preparation, output="out"):
        def change(copied):
            control = controls_of(copied)[0]
            control["genPrepJcl"] = preparation
            edit(control)
        change.output = output
        return change

    for preparation in (True, False):
        said = "with" if preparation else "without"
        for label, character in PREPARATION_CHARACTERS:
            for field in PREPARATION_TEXTS:
                def edit(control, field=field, character=character):
                    control.setdefault("preparationRecord", {})[field] = "P" + character + "Q"
                yield f"preparation {field} {label} {said} preparation", changed(edit, preparation)

            def value(control, character=character):
                control.setdefault("symbolicParameters", []).append({"name": "QZPARM", "value": "V" + character + "W"})
            yield f"preparation parameter value {label} {said} preparation", changed(value, preparation)
        for label, name in (("empty", ""), ("blank", "A B"), ("equals sign", "A=B"), ("quotation mark", 'A"B'),
                            ("password with a quotation mark", "QZPASSWORD")):
            def parameter(control, name=name):
                control.setdefault("symbolicParameters", []).append({"name": name, "value": 'V"W'})
            yield f"preparation parameter name {label} {said} preparation", changed(parameter, preparation)
        for label, folder in (("opening", "out(x"), ("closing", "out)x"), ("both", "out(x)")):
            def gen_out(control, folder=folder):
                control["genOut"] = folder
            yield f"preparation genOut {label} parenthesis {said} preparation", changed(gen_out, preparation, None)
            yield f"preparation folder {label} parenthesis {said} preparation", changed(lambda c: None, preparation,
                                                                                      folder)


# Shift codes inside a run of double-byte characters, under ZQNCVJPN: a second shift-out before
# the run's shift-in, and a shift-out whose run single-byte text follows without a shift-in.
SHIFT_CODES_INSIDE = (("second shift-out", "QZ\x0e\u6f22\x0e\u5b57\x0fE"),
                      ("run left open before a blank", "QZ\x0e\u6f22\u5b57 E"))


def shift_code_inside_mutations(document):
    """Texts with shift codes inside a run (SHIFT_CODES_INSIDE), under ZQNCVJPN: the 4GL text of
    each process (a comment after it) and the text of each map field; each must be refused. And
    each record, process and item name renamed everywhere to one that brings a proper pair around
    its run ("QZ<SO>漢<SI>"), which is taken as the name without the pair is."""
    def on_japanese(copied):
        for control in controls_of(copied):
            control["convTableName"] = "ZQNCVJPN"
            if isinstance(control.get("characterSet"), dict):
                for key in ("leadByteRanges", "dbcsBlank", "dbcsAsterisk"):
                    control["characterSet"].pop(key, None)

    for path, kind, member in members_of(document):
        if not isinstance(member, dict):
            continue
        places = []
        if kind == "process" and isinstance(member.get("text"), str):
            places.append((path + (kind, "text"), lambda old, bad: old + " /* " + bad + " */"))
        if kind == "map":
            for f, field in enumerate(member.get("fields", [])):
                if isinstance(field, dict) and isinstance(field.get("text"), str):
                    places.append((path + (kind, "fields", f, "text"), lambda old, bad: bad))
        for place, made in places:
            for label, bad in SHIFT_CODES_INSIDE:
                def change(copied, place=place, made=made, bad=bad):
                    on_japanese(copied)
                    holder = at(copied, place[:-1])
                    holder[place[-1]] = made(holder[place[-1]], bad)
                yield f"shift inside {label} at {where(place)}", change
        names = [member.get("name")] if kind in ("record", "process") else []
        names += [item.get("name") for item in member.get("items", []) if kind == "record" and isinstance(item, dict)]
        for name in names:
            if not isinstance(name, str) or not name or not name.isascii():
                continue
            def rename(copied, name=name):
                on_japanese(copied)
                renamed_everywhere(name, name + "\x0e\u8868\x0f")(copied)
            yield f"shift pair in the name {name} of a {kind}", rename


def two_application_mutations(document):
    """Yields (description, change): a second application generated in the same run. The programs
    of a run hold every process of the run, so each process must hold in the second one too."""
    applications = [(path, member) for path, kind, member in members_of(document)
                    if kind == "application" and isinstance(member, dict) and isinstance(member.get("name"), str)]
    generated = [t for t, task in enumerate(document.get("tasks", []))
                 if isinstance(task, dict) and task.get("genAppl") in {m["name"] for _, m in applications}]
    if not applications or not generated:
        return
    path, first = applications[0]
    twin = "ZQNTWIN"

    def second(change_member):
        def change(copied):
            members = at(copied, path[:-1])
            member = json.loads(json.dumps(first))
            member["name"] = twin
            change_member(copied, member)
            members.append({"application": member})
            copied["tasks"].insert(generated[-1] + 1, {"genAppl": twin})
        return change

    def own_working_storage(copied, member):
        # A working-storage record of its own, with the items of the first one's.
        records = {m.get("name"): m for _, kind, m in members_of(copied) if kind == "record" and isinstance(m, dict)}
        base = records.get(first.get("workStorName"))
        if base is None:
            return
        record = json.loads(json.dumps(base))
        record["name"] = twin + "WS"
        at(copied, path[:-1]).append({"record": record})
        member["workStorName"] = record["name"]

    def receives_working_storage(copied, member):
        # A called application that receives the first one's working storage.
        member["appType"] = "CALLEDBATCH" if first.get("appType") in ("MAINBATCH", "CALLEDBATCH", 1, 3) else "CALLED"
        member["callParameters"] = [{"kind": "RECORD", "name": first.get("workStorName", MISSING)}]
        own_working_storage(copied, member)

    def receives_an_item(copied, member):
        # A called application that receives an item of the first one's records as an ITEM.
        items = [value["name"] for _, kind, m in members_of(copied) if kind == "record"
                 for _, value in walk(m.get("items", []) if isinstance(m, dict) else [])
                 if isinstance(value, dict) and isinstance(value.get("name"), str)]
        if items:
            member["appType"] = "CALLEDBATCH"
            member["callParameters"] = [{"kind": "ITEM", "name": items[0]}]

    yield "two applications: the same one twice under two names", second(lambda copied, member: None)
    yield "two applications: the second with no working storage", \
        second(lambda copied, member: member.pop("workStorName", None))
    yield "two applications: the second with its own working storage", second(own_working_storage)
    yield "two applications: the second without the map group", \
        second(lambda copied, member: member.pop("mapGroupName", None))
    yield "two applications: the second receives the first one's working storage", second(receives_working_storage)
    yield "two applications: the second receives an item of a record", second(receives_an_item)
    yield "two applications: the second without additional members", \
        second(lambda copied, member: member.pop("additionalMembers", None))


def without_generation(copied):
    """Leaves the generation requests out: a run that only defines."""
    copied["tasks"] = [task for task in copied["tasks"]
                       if not (isinstance(task, dict) and any(key in task for key in GENERATION_KEYS))]


def request_mutations(document):
    """Yields (description, change) of mutations of the requests themselves: a second Control
    request after a generation request or in front of the first (of the same and of other
    targets), a member moved into a Define request after the generation requests, a member's
    name left out, and the generation requests left out (a run that only defines)."""
    tasks = document.get("tasks", [])
    controls = [t for t, task in enumerate(tasks) if isinstance(task, dict) and isinstance(task.get("control"), dict)]
    generations = [t for t, task in enumerate(tasks)
                   if isinstance(task, dict) and any(key in task for key in GENERATION_KEYS)]
    if not controls:
        return
    first = tasks[controls[0]]["control"]
    targets = [first.get("targSys")] + [t for t in ENUM_SWAPS["targSys"] if t != first.get("targSys")][:3]

    def control_at(place, target):
        def change(copied):
            control = json.loads(json.dumps(first))
            control["targSys"] = target
            copied["tasks"].insert(place, {"control": control})
        return change

    for target in targets:
        yield f"second control {target} in front", control_at(controls[0], target)
        for g in generations:
            yield f"second control {target} after task {g}", control_at(g + 1, target)
            yield f"second control {target} and the request again after task {g}", (
                lambda g=g, target=target: lambda copied: (
                    control_at(g + 1, target)(copied), copied["tasks"].insert(g + 2, json.loads(json.dumps(tasks[g])))))()

    if generations:
        yield "no generation", without_generation

    for t in controls:
        for f, file in enumerate(tasks[t]["control"].get("files", [])):
            if isinstance(file, dict) and "fileType" in file:
                yield f"drop fileType of file {file.get('name')} at task {t}", (
                    lambda t=t, f=f: lambda copied: copied["tasks"][t]["control"]["files"][f].pop("fileType"))()

    for path, kind, member in members_of(document):
        name = member.get("name") if isinstance(member, dict) else "?"
        if generations:
            def late(copied, path=path):
                holder = at(copied, path[:-1])
                moved = holder.pop(path[-1])
                copied["tasks"].append({"define": {"members": [moved]}})
            yield f"late define of {kind} {name}", late
        if isinstance(member, dict) and "name" in member:
            yield f"unnamed {kind} {name}", (lambda path=path, kind=kind: lambda copied: at(copied, path)[kind].pop("name"))()
            yield f"unnamed {kind} {name} without generation", (
                lambda path=path, kind=kind: lambda copied: (at(copied, path)[kind].pop("name"), without_generation(copied)))()


def statement_mutations(document):
    """Yields (description, change) of mutations of statements, SQL clauses, names and values that
    the definition reader must refuse whether or not the run generates: an expression as the
    target of an assignment, a literal as the operand of a SET, an operand A'B, a processOption
    statement in a statement group, SQL texts "'" and "EMPNO:", a name "\u00e9", a table value
    longer than any column."""
    generations = any(isinstance(task, dict) and any(key in task for key in GENERATION_KEYS)
                      for task in document.get("tasks", []))

    def both(description, change):
        yield description, change
        if generations:
            def without(copied):
                change(copied)
                without_generation(copied)
            yield description + " without generation", without

    def put(path, value):
        def change(copied):
            at(copied, path[:-1])[path[-1]] = value
        return change

    def where(path):
        return ".".join(str(step) for step in path)

    for path, value in list(walk(document)):
        if not path or not isinstance(value, dict):
            continue
        if "assign" in value and isinstance(value["assign"], dict):
            yield from both(f"target expression at {where(path)}",
                            put(path + ("assign", "target"), {"add": [value["assign"].get("target"), 1]}))
            yield from both(f"operand A'B at {where(path)}", put(path + ("assign", "source"), {"add": ["A'B", 1]}))
            yield from both(f"qualified assignment at {where(path)}",
                            put(path + ("assign",), dict(value["assign"], moveForm=True,
                                                         target={"dot": ["ZQNNOPE", value["assign"].get("target")]})))
        if "set" in value and isinstance(value["set"], dict):
            yield from both(f"set literal at {where(path)}", put(path + ("set", "operand"), "'X'"))
            yield from both(f"set number at {where(path)}", put(path + ("set", "operand"), 7))
        if "sqlClauses" in value and isinstance(value["sqlClauses"], list):
            for c, clause in enumerate(value["sqlClauses"]):
                for text in ("'", "EMPNO:", ":"):
                    yield from both(f"sql text {text} at {where(path)}.sqlClauses.{c}",
                                    put(path + ("sqlClauses", c, "text"), text))
        if "variable" in value and isinstance(value["variable"], dict) and "name" in value["variable"]:
            yield from both(f"name \u00e9 at {where(path)}.variable", put(path + ("variable", "name"), "\u00e9"))
        if "level" in value and "name" in value and isinstance(value.get("name"), str):
            yield from both(f"name \u00e9 at {where(path)}", put(path + ("name",), "\u00e9"))
        if "rows" in value and isinstance(value["rows"], list) and value["rows"]:
            yield from both(f"long table value at {where(path)}", put(path + ("rows", 0), ["X" * 300]))
        if "callParameters" in value and isinstance(value["callParameters"], list):
            yield from both(f"call parameter record missing at {where(path)}",
                            put(path + ("callParameters",), [{"kind": "RECORD", "name": MISSING}]))
    for path, kind, member in members_of(document):
        if kind == "stmtGroup" and isinstance(member, dict):
            yield from both(f"processOption in statement group {member.get('name')}",
                            put(path + (kind, "statements"), [{"processOption": {"line": 1}}]))
    for t, task in enumerate(document.get("tasks", [])):
        if isinstance(task, dict) and isinstance(task.get("control"), dict):
            yield from both(f"control without targSys at task {t}",
                            lambda copied, t=t: copied["tasks"][t]["control"].pop("targSys", None))
