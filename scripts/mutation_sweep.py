#!/usr/bin/env python3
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
- "inside": for every field of the docs' field tables, values at the inside edges of its domain:
  the widest value, the highest and lowest numbers, every listed value, each place a sign may
  stand, each character class the domain takes, and in a character field (decimalPoint,
  thousandMark, a variable's fillChar ...) the control characters LF, 1, shift-out, shift-in and
  DEL and a quotation mark (a value that names a member or an item renames it everywhere); and
  symbolic parameters added after the run's own, with the name left out, neither name nor value,
  a name with a quotation mark, a blank or shift codes, a value with a quotation mark. A run must
  end at 2 naming the field, or at 0 or 4 with every text value whole in
  the parts (a part that holds the beginning of a value more often than all of it is listed as a
  cut value), every line of its parts control files one of the file's line forms
  (`:userid="..."`, `:symparm symbol=NAME value="..."`, the entries' lines, no value ended early
  by a quotation mark, no line split) with its shift codes balanced, no line of a COBOL part
  holding a control character but the shift codes, and, with --cobc, its programs passing the
  check. Runs at 2 that do not name the
  field and runs at other codes are listed apart, as notes.
  Sampling: the two largest definitions (line_tags_scaled, batch_programs) are left out. Every
  other definition is tried on every target family, its Control requests moved there, and kept
  on the targets where it runs as it stands. Of each field, the widest and highest values run on
  every target family, in one kept definition of that target that lays the field out; every
  other value runs on three target families, taken in turn. Within a target, a definition that
  generates is taken before one that only defines, in turn. About 4,400 runs: under half an hour
  with --jobs 4 and --cobc.
- "texts": for every text field of the docs' field tables (texts, lines and name fields; not the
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
  first or last characters the definition holds elsewhere are not looked for), in the workstation code page's bytes in the parts of the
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
  their own shift codes: one table of the five, in turn). About 4,900
  runs: three minutes with --jobs 4 and --cobc.

- "trees": random statement trees on every target family, in applications of every type and
  context, their expressions and conditions read back from the programs (scripts/statement_tree_sweep.py
  says what they draw and what each run must end in). The kind alone (--zqngen names another build):
  scripts/mutation_sweep.py --match trees --jobs 4 --cobc
- "layout": random map groups on every target family (LAYOUT_RUNS_PER_TARGET each), under the
  default conversion table or one of the double-byte ones (ZQNCVJPN, ZQNCVKOR, ZQNCVCHS,
  ZQNCVCHT): a group of a terminal map (on one or two devices of different widths, so often
  narrower and shorter than one of them) and maybe a print map, and a group of print maps (some
  floating, some from a start column; every print map narrower than its printer), their fields at
  random places with no blank position between them, a few, or rows, every field attribute drawn
  in combination: constants (single-byte ones also across row ends and some from a textPosition;
  `dbcs` ones of even and odd lengths; `mixed` ones, some from a textPosition, some bringing their
  own shift codes around their double-byte run, on terminal and print maps, and unflagged ones in
  the group of print maps), outlines (`outlineLeft`, `outlineOver`, ..., boxes) on constants and
  variables of every kind, `mixed` texts and `dbcs` variables among them (some outlined constants
  reaching their row's end, the next field at column 1 of the next row), variables (`dbcs` and
  `mixed` ones too; within their row on a terminal map narrower than a device; across their row's
  end on a print map, in groups with and without a terminal map) and variables in several fields
  (`dbcs` and `mixed` ones too), each field its own occurrence; fields ending at their row's end,
  texts ending there by their own bytes but past it with their shift bytes, a last
  field ending at the map's last position or going on past it at its first; maps whose last rows
  are blank; in a share of the runs (LAYOUT_APPLICATION_SHARE) an application conversing the
  terminal map, whose program's map data must not declare a name twice in one group (a compiler
  refuses the second). A run ends at 0 or 4 with every field at its row and column in every part: the format
  module (a host object deck, the raw image of RXMDS, DKWTXMR's object module) played as the
  run-time plays it, the leading orders from row 1, column 1 and each field descriptor's orders
  after its field's data (a double-byte field's bytes, named by its attribute set, and the bytes
  between a shift-out and a shift-in shown as 'D'; a variable's data where the device puts it,
  never past the map's right edge nor below its last row, on terminal and print maps alike), the
  print layout of every print map read back from the mapping program down to the map's last row
  (a record of the last row, blank rows before it included; double-byte literals G"..." their
  bytes, X"0E" and X"0F" one position each, an outline control X"28C2vv40" one position, its
  blank, and an outline carried into a row, the order X"28C2vv" alone, none; the blank stands only
  where the map puts no data: an attribute position, a blank between fields or the margin), both
  compared with the map as defined: a print map's `dbcs` constant a shift-out, its text padded
  with the double-byte blank and a shift-in, filling its length (a byte an odd length leaves a
  blank after the shift-in); a mixed one each double-byte run between a shift-out and a shift-in
  (the shift codes a text brings standing for its own, never doubled; none on DKWTXMR); a `dbcs`
  variable its data between a shift-out in the column after its attribute and a shift-in (DKWTXMR
  prints no shift codes; tests/support/map_layout_player.cpp is the tests' player of the same
  forms); and on QDBVS and QDBBMP (genMspFmw) the FMW source's DFLDs read back, every one of a
  map's DPAGEs: no field's data (a literal without its trailing blanks, or LTH) right of or below
  its map (a terminal as wide as the map goes on in its next row by itself), on another field's
  data, attribute or literal, a literal (its trailing blanks included) only in its own field's
  positions, each holding what the map puts there as a print line holds the text (a shift-out
  and a shift-in around each double-byte run, the blanks beside it kept; a terminal's `dbcs`
  constant aside), its trailing blanks on no other field's data (nor, on a terminal, attribute), a
  double-byte literal G'...' one shift-out, double-byte characters and a shift-in, no double-byte
  run of an odd number of bytes nor one whose shift-in stands on a row after its shift-out (each
  run stays on its row, in the host format module's screen too), and every
  constant's characters whole: its single-byte characters but blanks in order and its number of
  double-byte characters, against its literals' taken in the order of their places in the field
  (a terminal's G'...' literal: its shift codes take
  no position). With --cobc, the programs pass the GnuCOBOL check. A share of the runs
  (LAYOUT_REFUSED_SHARE) carries one shape the reader must refuse, and must end at 2 naming its
  place: a `dbcs` or `mixed` constant whose double-byte run crosses a row's end or wraps from the
  map's end (at fields[i].column, naming the column where the row ends), a variable of a terminal
  map whose attribute or data crosses the map's right edge on a device wider than the map (at
  fields[i].column, naming the map's width and the device), a second field of a variable claiming
  an occurrence another field of it has (0 and 1 both the first; at fields[i].variable.occurrence),
  a `dbcs` constant holding a single-byte character (at fields[i].text), a `dbcs` variable of an
  odd length (at fields[i].length), a terminal map's variable whose initial text is longer than
  its field (at fields[i].text, naming the length that holds it), two faults in one field (a
  second field of a variable claiming its first's occurrence across a narrow map's right edge or
  with its rest below a print map's last row; a mixed constant bringing its own shift codes whose
  run crosses its row's end: at the field, any key), a map wider than every device (at its
  cols, naming the device's columns) and a map whose size fits its device but whose startRow (a
  print map: startCol) puts it past it (there, naming the largest that fits): a map's shape is
  refused at the map before any of its fields, whose places there are no fix. Besides, maps that
  stand on their devices get now and then (layout_probes) a mixed constant whose text starts
  with a blank or stands from a textPosition, its field ending at or just past its row's end, on
  a map as wide as its device (terminal maps of one width, print maps of 132 columns); a
  variable without a name at the map's last position or a few before it; a constant with
  double-byte characters flagged neither dbcs nor mixed, at or across its row's end (column and
  the mixed flag); a mixed constant of the length its own bytes take, the next field right after
  it; and a field made longer so that it reaches into the next field (the map's first one from
  its last), which must be refused at a field of the map. A run that ends at 0 or 4 with a field
  whose text (a constant's, or a variable's initial text) is longer than its field by its own
  bytes is an alarm before its parts are read. Where the reader refuses another field
  first (one the run drew at an edge), the run goes on as a refused one. Every refusal must name
  a field of a map (a path under its fields[i]) or a map's start or size, and a fix: its advice
  (from its last ": give", "; flag" ...) is split into its alternatives ("column N or a length of
  M": two; "a length of N and column M": one of two changes; "a length of N; or row R and column
  M": two, after "; or" where an alternative joins changes; LAYOUT_CHANGES: a column, a length,
  an even length, a textPosition, an occurrence or the field's own, the mixed flag, a map's start
  row and column and size), and each alternative is applied alone, its changes together, in a
  run of its own: a second refusal of the same field (or map), any key, is an alarm, and so is a
  refusal none of whose alternatives names a change ("move it to another row", an overlap naming
  nothing); a refusal of another field is followed the same way (LAYOUT_FIX_STEPS in a row), and
  a run that then ends at 0 or 4 is checked like any other. The closing note says how many runs
  drew each shape (the shapes added last marked as new) and how many alternatives were followed,
  by their changes. About 3,080 runs (--layout-runs per target family; --layout-first numbers the
  first run, whose number seeds it, so that later numbers draw other maps): 40 minutes with
  --jobs 3 and --cobc on a busy machine (most runs follow a refusal's advice, a run each). The kind alone:
  scripts/mutation_sweep.py --match layout --jobs 3 --cobc

With --cobc, every program (a .CBL, or .CCP on DKWTXMR) of a target other than RXMDS that a run
ending at 0 or 4 writes goes through the tests' GnuCOBOL check (the program zqncobolcheck, built
beside zqngen): a definition the reader accepts must give programs a compiler takes, and a
program the check rejects is listed like an internal error.

Not part of the test suite (it runs thousands of generations); run it by hand after changing the
definition reader:

    scripts/mutation_sweep.py [--zqngen build/default/bin/zqngen] [--jobs 4] [--only NAME] [--match KIND] [--show 3] [--cobc]

The texts kind alone: scripts/mutation_sweep.py --match texts --jobs 4 --cobc
"""
import argparse
import collections
import concurrent.futures
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import zlib

import statement_tree_sweep

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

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

BATCH_TARGETS = {"HXABATCH", "HXBBATCH", "ZVBATCH", "QDBBMP"}
MONITOR_TARGETS = {"HXATXMR", "HXBTXMR", "DKWTXMR"}
# The targets whose programs the GnuCOBOL check reads: all but the midrange system.
CHECKED_TARGETS = BATCH_TARGETS | MONITOR_TARGETS | {"QDBVS", "JRW", "ZVDTL"}

ALARMS = ("ZQN0062", "Internal check", "Internal error", "runtime error:", "AddressSanitizer", "LeakSanitizer",
          "UndefinedBehaviorSanitizer")

MISSING = "ZQNNOPE"


def walk(value, path=()):
    """Yields (path, value) of every value of the document."""
    yield path, value
    if isinstance(value, dict):
        for key, child in value.items():
            yield from walk(child, path + (key,))
    elif isinstance(value, list):
        for index, child in enumerate(value):
            yield from walk(child, path + (index,))


def at(document, path):
    for step in path:
        document = document[step]
    return document


def members_of(document):
    """Yields (path of the member entry, kind, member) of every member of every Define request."""
    for t, task in enumerate(document.get("tasks", [])):
        if not isinstance(task, dict) or "define" not in task:
            continue
        for m, entry in enumerate(task["define"].get("members", [])):
            if isinstance(entry, dict) and len(entry) == 1:
                kind, member = next(iter(entry.items()))
                yield ("tasks", t, "define", "members", m), kind, member


def defined_names(document):
    """The names the definition defines, by category."""
    names = collections.defaultdict(set)
    for _, kind, member in members_of(document):
        if not isinstance(member, dict):
            continue
        names[kind].add(member.get("name"))
        for _, value in walk(member):
            if isinstance(value, dict) and isinstance(value.get("name"), str) and value is not member:
                names["inner"].add(value["name"])
    for _, value in walk(document):
        if isinstance(value, dict) and "control" in value and isinstance(value["control"], dict):
            for file in value["control"].get("files", []):
                if isinstance(file, dict):
                    names["file"].add(file.get("name"))
    category = {}
    for kind, group in names.items():
        for name in group:
            if isinstance(name, str):
                category.setdefault(name, kind)
    return names, category


def set_at(path, value):
    """The change that sets the value at the path."""
    def change(copied):
        at(copied, path[:-1])[path[-1]] = value
    return change


def where(path):
    return ".".join(str(step) for step in path)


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




# The docs' field tables, by the record each describes: "| field (file) | kind | meaning |".
DOCS = os.path.join(ROOT, "docs/DEFINITION-FORMAT.md")

# The record a list's element lays out, by the list's key.
LIST_RECORDS = {
    "files": "file", "symbolicParameters": "symbolic parameter", "callLinks": "call link",
    "crtxLinks": "record-conversion link", "dxfrLinks": "transfer link", "fileLinks": "file link",
    "devices": "device", "functions": "function", "parameters": "function parameter", "items": "record item",
    "columns": "record item", "sqlTables": "SQL table", "sqlClauses": "SQL clause", "ssas": "SSA node",
    "entries": "PSB entry", "tableOptions": "table option", "callParameters": "call parameter",
    "additionalMembers": "additional member", "mainProcesses": "main process", "fields": "map field",
    "areas": "device area",
}
# The record an object laid out apart lays out, by its key.
OBJECT_RECORDS = {
    "characterSet": "character-set record", "preparationRecord": "preparation record", "sqlColumn": "SQL column",
    "sqlOptions": "SQL options", "dbReference": "database reference", "variable": "map variable",
    "generalEdits": "general edits", "numericEdits": "numeric edits", "options": "table options",
}
MEMBER_RECORDS = {
    "application": "application member", "item": "item member", "map": "map member", "mapGroup": "map group member",
    "process": "process member", "psb": "PSB member", "record": "record member", "stmtGroup": "statement-group member",
    "table": "table member",
}


def documented_fields():
    """{record: [(keys, kind cell, row)]} of the docs' field tables."""
    tables, table = {}, None
    with open(DOCS) as file:
        for line in file:
            if not line.startswith("|"):
                table = None
                continue
            cells = [cell.strip() for cell in re.split(r"(?<!`)\|(?![^`]*`\s*[,|])", line.strip())[1:-1]]
            if table is None:
                heading = re.fullmatch(r"field \((.+)\)", cells[0]) if cells else None
                table = tables.setdefault(heading.group(1), []) if heading else []
                continue
            if cells[0].startswith("---"):
                continue
            table.append((re.findall(r"`([A-Za-z0-9]+)`", cells[0]), cells[1] if len(cells) > 1 else "", line))
    return tables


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


def documented_rows(document, tables):
    """The documented field rows of every record the document lays out, each with the path of the
    first object of that record and the object: (path, value, record, keys, kind, row)."""
    seen = set()
    for path, value in list(walk(document)):
        if not isinstance(value, dict) or not path:
            continue
        records = []
        key = path[-1]
        if key == "control" and len(path) >= 3 and path[-3] == "tasks":
            records = ["Control record"]
        elif isinstance(key, int) and len(path) >= 2 and path[-2] in LIST_RECORDS:
            records = [LIST_RECORDS[path[-2]]]
        elif key in OBJECT_RECORDS:
            records = [OBJECT_RECORDS[key]]
        elif key in MEMBER_RECORDS and len(path) >= 3 and path[-3] == "members":
            records = [MEMBER_RECORDS[key]] + (["member"] if key != "item" else [])
        for record in records:
            if record in seen:
                continue
            seen.add(record)
            for keys, kind, row in tables.get(record, []):
                yield path, value, record, keys, kind, row


def domain_mutations(document):
    """For every documented field of every record the document lays out (the first object of each
    record), values just outside the field's domain: the reader must refuse each (exit status 2)."""
    for path, _, record, keys, kind, row in documented_rows(document, documented_fields()):
        for field in keys:
            for outside in outside_values(kind, row):
                yield (f"domain {record}.{field}={json.dumps(outside)[:24]} at {where(path)}",
                       set_at(path + (field,), outside))


# The "inside" kind: values at the inside edges of every documented field's domain.
TARGETS = ["QDBBMP", "QDBVS", "HXATXMR", "HXABATCH", "DKWTXMR", "JRW", "HXBBATCH", "HXBTXMR", "RXMDS", "ZVDTL",
           "ZVBATCH"]
# Values other than a field's widest or highest go to this many target families each, in turn.
INSIDE_TARGETS_PER_VALUE = 3
# Definitions too large to be generated thousands of times, left out of the kind.
INSIDE_SKIPPED = ("line_tags_scaled", "batch_programs")


def distinct(width, start="QZ"):
    """A text of `width` capital letters that no definition holds: it opens with QZ and ends with
    E, so that a part holding only its beginning shows a cut value."""
    if width <= 0:
        return ""
    if width <= 2:
        return "QZ"[:width]
    return (start + "W" * width)[:width - 1] + "E"


# Control characters a character field takes (any byte): a program's line holds none of them in a
# quoted literal (a line end splits the line, a shift code opens or closes a double-byte run).
INSIDE_CONTROL_CHARACTERS = [("line feed", "\n", False), ("byte 1", 1, False), ("shift-out", 14, False),
                             ("shift-in", 15, False), ("DEL", 127, False), ("quotation mark", '"', False)]
# Symbolic parameters added after the run's own, as a user leaves their parts out or names them:
# the parts control file names each on its line (:symparm symbol=NAME value="VALUE".).
INSIDE_PARAMETERS = [("name left out", {"value": "QZVALUE"}), ("neither", {}),
                     ("name with a quotation mark", {"name": 'Q"B', "value": "V"}),
                     ("name with a blank", {"name": "Q B", "value": "V"}),
                     ("name with shift codes", {"name": "Q\u000eAB\u000fC", "value": "V"}),
                     ("value with a quotation mark", {"name": "QZPARM", "value": 'V"W'})]


def inside_values(key, kind, row):
    """(label, value, every target) at the inside edges of what a field of the kind cell takes:
    the widest value, the highest and lowest numbers, every listed value, each place a sign may
    stand and each character class. The widest and highest values are tried on every target
    family; the others on a few, in turn."""
    def most(pattern):
        # A limit that holds only on some targets ("...; on HXATXMR ... at most 4 bytes") is no
        # limit of the field on every target.
        found = re.search(pattern, kind.split("; on ")[0])
        return int(found.group(1)) if found else None
    meaning = row.split("|")[3] if row.count("|") >= 4 else row
    if "enumeration" in kind or kind.startswith("`"):
        cells = kind + " " + meaning
        names = [n for n in re.findall(r"`([^`]+)`", cells) if n != key]
        numbers = sorted({int(n) for n in re.findall(r"\((\d+)\)", cells)})
        ranges = re.findall(r"number (\d+) to (\d+)", cells)
        numbers += [int(n) for pair in ranges for n in pair]
        numbers += [int(n) for n in re.findall(r"(?<![\w(])(\d+)(?=,|\s+or\b)", meaning) if int(n) < 256]
        values = [(f"listed {n}", n, False) for n in dict.fromkeys(names)]
        return values + [(f"number {n}", n, False) for n in dict.fromkeys(numbers)]
    if "capital letters, digits" in kind:
        n = most(r"1 to (\d+)")
        return [("widest", distinct(n), True), ("one", "Q", False), ("national", "$#@"[:n], False),
                ("digits", ("Q" + "9" * n)[:n], False)]
    if "of a file name" in kind:
        n = most(r"1 to (\d+)")
        return [("widest", distinct(n), True), ("one", "Q", False), ("lower", "qa-b.c"[:n], False),
                ("blank", "Q B", False), ("quotes", "Q'B\"C"[:n], False)]
    if "without blanks or control characters" in kind:
        n = most(r"at most (\d+) bytes") or 120
        return [("widest", distinct(n), True), ("empty", "", False), ("lower", "q1"[:n], False),
                ("quotes", "'\"*"[:n], False)]
    if "a number: a sign or none" in kind:
        n = most(r"at most (\d+) digits")
        return [("widest", "9" * n, True), ("lowest", "-" + "9" * n, True), ("plus", "+" + "9" * n, False),
                ("zero", "0", False), ("minus zero", "-0", False), ("point", "-" + "9" * (n - 1) + ".9", False),
                ("comma", "1,5", False), ("leading point", ".5", False), ("trailing point", "5.", False)]
    values = []
    if "without control characters" in kind or re.match(r"name fields? of", kind) or re.match(r"texts?\b", kind):
        n = most(r"at most (\d+) bytes")
        width = most(r"name fields? of (\d+) bytes")
        n = n if n is not None else (width - 1 if width is not None else None)
        values = [("widest", distinct(n if n is not None else 120), True), ("empty", "", False),
                  ("quotes", "Q'B\"C", False), ("lower", "qa b", False)]
        if "without control characters" in kind:
            values.append(("shift codes", "Q\u000eAB\u000fC", False))
        if key == "name":
            values = [("widest 8", distinct(8), True), ("widest 30", distinct(30), True)] + (
                [("widest", distinct(n), True)] if n is not None and n not in (8, 30) else [])
        return values
    listed = re.match(r"small numbers?: 0 \(none\)((?:, \d+)*(?: or \d+))$", kind)
    if listed:
        return [("none", 0, False)] + [(f"listed {n}", int(n), False) for n in re.findall(r"\d+", listed.group(1))]
    bounds = re.search(r"(-?\d+) to (\d+)", kind)
    if bounds:
        low, high = int(bounds.group(1)), int(bounds.group(2))
        values = [("highest", high, True), ("lowest", low, True)]
        if "0 (none)" in kind and low != 0:
            values.append(("none", 0, False))
        return values
    for word, found in (("double-byte character", [("blanks", "  ", False), ("bytes", [129, 64], False)]),
                        ("small numbers?", [("highest", 255, True), ("lowest", 0, False)]),
                        ("bytes?", [("highest", 255, True), ("lowest", 0, False)]),
                        ("numbers?", [("highest", 4294967295, True), ("lowest", 0, False)]),
                        ("flags?", [("true", True, False), ("false", False, False)]),
                        ("characters?", [("point", ".", False), ("comma", ",", False), ("blank", " ", False),
                                         ("quote", "'", False), ("letter", "L", False), ("none", 0, False)]
                         + INSIDE_CONTROL_CHARACTERS),
                        ("list of at most five numbers", [("widest", [255] * 5, True), ("zeros", [0] * 5, False)]),
                        ("list of at most three characters", [("widest", ["_", "!", "%"], True)]),
                        ("list of `\\[low, high\\]`", [("widest", [[129, 159], [224, 252]], True),
                                                      ("every byte", [[1, 255]], False)]),
                        ("lines", [("widest", [distinct(120), "", "Q'B\"C"], True)])):
        if re.match(word + r"\b", kind) or re.match(word, kind):
            values = list(found)
            if word.startswith("characters"):
                values += [(f"listed {v}", v, False) for v in re.findall(r'`"(.)"`', meaning)]
            return values
    return []


def renamed_everywhere(old, new):
    """The change that renames a defined name: every text that is the name, and the name as a word
    of SQL clauses and SSA values."""
    word = re.compile(r"(?<![A-Za-z0-9_-])" + re.escape(old) + r"(?![A-Za-z0-9_-])")

    def change(copied):
        for path, value in list(walk(copied)):
            if not path or not isinstance(value, str):
                continue
            if value == old:
                at(copied, path[:-1])[path[-1]] = new
            elif path[-1] in ("valueText", "indexKey") or (len(path) > 2 and path[-3] == "sqlClauses"):
                at(copied, path[:-1])[path[-1]] = word.sub(new, value)
    return change


def inside_mutations(document):
    """For every documented field of every record the document lays out (the first object of each
    record), values at the inside edges of its domain (inside_values). A value that names a member
    or an item renames it everywhere. Each description starts with "inside <record>.<field>=<label>"."""
    tables = documented_fields()
    _, category = defined_names(document)
    for path, value, record, keys, kind, row in documented_rows(document, tables):
        if kind == "as for an item member":
            kind, row = next((k, r) for ks, k, r in tables["item member"] if keys[0] in ks)
        for field in keys:
            old = value.get(field)
            for label, inside, every in inside_values(field, kind, row):
                if inside == old:
                    continue
                if isinstance(old, str) and old in category and isinstance(inside, str) and inside:
                    change = renamed_everywhere(old, inside)
                else:
                    change = set_at(path + (field,), inside)
                yield (f"inside {record}.{field}={label} at {where(path)}", change,
                       {"key": (record, field, label), "every": every, "value": inside})
        if record == "symbolic parameter" and "name" in keys:
            for label, parameter in INSIDE_PARAMETERS:
                def append(copied, list_path=path[:-1], parameter=parameter):
                    at(copied, list_path).append(json.loads(json.dumps(parameter)))
                field = "value" if label.startswith("value") else "name"
                yield (f"inside {record}.{field}={label} at {where(path[:-1])}", append,
                       {"key": (record, field, label), "every": False, "value": parameter.get(field, "")})


def with_target(target):
    """The change that moves every Control request of a definition to another target system (its
    QYZENV parameter too)."""
    def change(copied):
        for control in controls_of(copied):
            control["targSys"] = target
            for parameter in control.get("symbolicParameters", []):
                if isinstance(parameter, dict) and str(parameter.get("name", "")).upper() == "QYZENV":
                    parameter["value"] = target
    return change


def cut_value(value, out, said):
    """Whether a part holds the beginning of a distinct text value (distinct()) more often than the
    whole of it: the value was cut somewhere. Literals and words continued on the next line, and
    comment lines that go on in the next comment line, are joined first;
    a name the run said it replaces by a COBOL name of its own (message 56) is not cut."""
    if not isinstance(value, str) or len(value) < 4 or not value.startswith("QZ") or f"Name {value} is replaced" in said:
        return None
    begin, whole = value[:4].encode(), value.encode()
    for part in glob.glob(os.path.join(out, "**", "*"), recursive=True):
        if not os.path.isfile(part) or part.endswith(".cobc.cbl"):
            continue
        with open(part, "rb") as file:
            content = file.read()
        if begin not in content:
            continue
        joined = re.sub(rb"[ ]*\r?\n[ 0-9]{6}(-[ ]*[\"']?|\*[ ]*)", b"", content)
        if joined.count(begin) > joined.count(whole):
            return f"cut value {value[:12]}... ({len(value)} bytes) in {os.path.basename(part)}"
    return None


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


def preparation_alarm(out):
    """What a run wrote under the folder that breaks a line of a parts control file or an operand of the
    preparation commands, or None: a :symparm line that is not `:symparm symbol=NAME
    value="VALUE".` with NAME free of blanks, "=" and quotation marks and VALUE of quotation
    marks, a line of a parts control file that starts with neither ":" nor a blank (a line split
    by a line feed), a line of the preparation commands whose parentheses do not balance."""
    symparm = re.compile(r':symparm symbol=[^ ="]+ value="[^"]*"\.$')
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        extension = os.path.splitext(part)[1].upper()
        if extension not in (".PCF", ".PRP") or not os.path.isfile(part):
            continue
        with open(part, "rb") as file:
            lines = file.read().decode("latin-1").split("\n")
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\r")
            if not line:
                continue
            where = f"{os.path.basename(part)} line {number}: {line[:80]!r}"
            if extension == ".PCF" and line.startswith(":symparm") and not symparm.match(line):
                return f"a broken :symparm line ({where})"
            if extension == ".PCF" and line[0] not in ": ":
                return f"a parts control file line split ({where})"
            depth = 0
            for c in line if extension == ".PRP" and not line.startswith("#") else "":
                depth += {"(": 1, ")": -1}.get(c, 0)
                if depth < 0:
                    break
            if depth != 0:
                return f"an operand of the preparation commands cut or left open ({where})"
    return None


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


def controls_of(document):
    return [task["control"] for task in document.get("tasks", [])
            if isinstance(task, dict) and isinstance(task.get("control"), dict)]


def cobol_alarm(checker, document, out):
    """The first diagnostic of the GnuCOBOL check on the programs the run wrote, or None. Only
    runs whose every Control request names a checked target, all of them monitors or none, are
    checked; the monitors' programs are read with what the monitor's translator declares."""
    controls = controls_of(document)
    targets = {control.get("targSys") for control in controls}
    if not controls or not targets <= CHECKED_TARGETS:
        return None
    monitor = bool(targets & MONITOR_TARGETS)
    if monitor and not targets <= MONITOR_TARGETS:
        return None
    dialect = "mf" if any(control.get("cobolVendor") in ("MF", 2) for control in controls) else "ibm"
    programs = sorted(glob.glob(os.path.join(out, "**", "*.CBL"), recursive=True) +
                      glob.glob(os.path.join(out, "**", "*.CCP"), recursive=True))
    if not programs:
        return None
    options = ["--dialect", dialect] + (["--monitor"] if monitor else [])
    done = subprocess.run([checker] + options + programs, capture_output=True, text=True, errors="replace",
                          timeout=600)
    if done.returncode == 0:
        return None
    first = (done.stdout + done.stderr).strip().splitlines()[:1]
    return "GnuCOBOL: " + (os.path.basename(first[0]) if first else f"check failed ({done.returncode})")


GENERATION_KEYS = ("genAppl", "genTable", "genMapGroup")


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


def generate_in(zqngen, document, folder, output="out"):
    """Runs zqngen on the document in the folder, its parts into out/ (or the folder `output`
    names; None: the genOut of the document, from the folder): what it said and its exit."""
    definition = os.path.join(folder, "run.json")
    with open(definition, "w") as file:
        json.dump(document, file)
    try:
        where = ["-o", os.path.join(folder, output)] if output is not None else []
        done = subprocess.run([zqngen] + where + [definition], cwd=folder,
                              capture_output=True, text=True, errors="replace", timeout=120)
        return done.stdout + done.stderr, done.returncode
    except subprocess.TimeoutExpired:
        return "timed out", -1


def run(job):
    info = job[6] if len(job) > 6 else None
    if info is not None and info.get("kind") == "texts":
        return run_texts(job)
    if info is not None and info.get("kind") == "layout":
        return run_layout(job)
    if info is not None and info.get("kind") == "trees":
        return statement_tree_sweep.run_trees(job, generate_in, ALARMS, cobol_alarm)
    zqngen, checker, source, text, description, change = job[:6]
    document = json.loads(text)
    change(document)
    note = None
    # A change may name the output folder (-o) the run writes into, or None for the document's
    # genOut: the preparation kind's.
    output = getattr(change, "output", "out")
    with tempfile.TemporaryDirectory(prefix="zqnsweep") as folder:
        text, status = generate_in(zqngen, document, folder, output)
        alarm = next((line for line in text.splitlines() if any(a in line for a in ALARMS)), None)
        if alarm is None and status < 0:
            alarm = f"ended by signal {-status}"
        if alarm is None and description.startswith("domain ") and status in (0, 4):
            alarm = f"a value outside its field's domain ended at {status}"
        if alarm is None and description.startswith("shift inside ") and status in (0, 4):
            alarm = f"a shift code inside a run was taken, ending at {status}"
        if alarm is None and description.startswith("preparation ") and status in (0, 4):
            alarm = preparation_alarm(folder)
        if alarm is None and description.startswith("shift pair ") and status in (0, 4):
            alarm = shift_code_alarm(os.path.join(folder, "out"))
        if alarm is None and description.startswith(REFUSED_KINDS) and status != 2:
            said = next((line for line in text.splitlines() if line.strip()), "")
            alarm = f"a text no writer holds ended at {status}: {said}"
        if alarm is None and checker and status in (0, 4):
            alarm = cobol_alarm(checker, document, os.path.join(folder, output) if output is not None else folder)
        if alarm is not None and info is not None:
            alarm = f"{info['key'][0]}.{info['key'][1]}: {alarm}"
        if alarm is None and info is not None:
            field = info["key"][1]
            if status in (0, 4):
                out = os.path.join(folder, "out")
                alarm = cut_value(info["value"], out, text) or parts_control_alarm(out) or line_control_alarm(out)
                alarm = alarm and f"{info['key'][0]}.{field}: {alarm}"
            lines = [line for line in text.splitlines() if line.strip()]
            first = re.sub(r"\S*zqnsweep\w*/", "", next((line for line in lines if re.search(r"ZQN\d{4}[SEU]", line)),
                                                          lines[0] if lines else ""))
            if status == 2 and not re.search(r"\b" + re.escape(field) + r"\b", text):
                note = f"{info['key'][0]}.{field} refused without naming the field: {first}"
            elif status not in (0, 2, 4):
                note = f"{info['key'][0]}.{field} ended at {status}: {first}"
    return source, description, status, alarm, note


_KEPT = {}


def kept_variants(arguments, checker, sources):
    """The definitions, each moved to every target family (its Control requests moved there), that
    run as they stand there: at 0 or 4, their programs passing the GnuCOBOL check with --cobc.
    The two largest definitions are left out. Worked out once for the kinds that share them."""
    if "kept" in _KEPT:
        return _KEPT["kept"]
    variants = []
    for source in sources:
        name = os.path.relpath(source, ROOT)
        if any(skipped in name for skipped in INSIDE_SKIPPED):
            continue
        with open(source) as file:
            text = file.read()
        document = json.loads(text)
        native = next((c.get("targSys") for c in controls_of(document)), None)
        native = "QDBVS" if native == "QDB/VS" else native
        for target in TARGETS:
            if target == native:
                variants.append((name, text, target))
            elif native is not None:
                copied = json.loads(text)
                with_target(target)(copied)
                variants.append((f"{name}@{target}", json.dumps(copied), target))
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(arguments.jobs, 4)) as pool:
        baselines = list(pool.map(run, [(arguments.zqngen, checker, name, text, "baseline", lambda copied: None)
                                        for name, text, _ in variants]))
    _KEPT["kept"] = kept = [variant for variant, (_, _, status, alarm, _) in zip(variants, baselines) if status in (0, 4) and alarm is None]
    print(f"{len(kept)} of {len(variants)} definitions on their targets run as they stand", flush=True)
    return kept


def candidates_by_key(kept, mutations):
    """The runs `mutations` makes of each kept definition, by the mutation's key and then by target:
    (does not generate, name, text, description, change, info), so that sorting puts a definition
    that generates first."""
    candidates = collections.defaultdict(lambda: collections.defaultdict(list))
    for name, text, target in kept:
        document = json.loads(text)
        generates = any(isinstance(task, dict) and any(key in task for key in GENERATION_KEYS)
                        for task in document.get("tasks", []))
        for description, change, info in mutations(document):
            candidates[info["key"]][target].append((not generates, name, text, description, change, info))
    return candidates


def inside_jobs(arguments, checker, sources):
    """The runs of the "inside" kind. Every definition is tried on every target family (its Control
    requests moved there), and kept on those where it runs as it stands (at 0 or 4, its programs
    passing the GnuCOBOL check with --cobc). A field's widest and highest values then go into one
    kept definition of every target family that lays the field out; each other value into one of
    INSIDE_TARGETS_PER_VALUE target families, taken in turn from the field and the value. Among the
    definitions of a target, one that generates is taken before one that only defines, again in
    turn."""
    kept = kept_variants(arguments, checker, sources)
    print(f"inside: {len(kept)} definitions on their targets run as they stand", flush=True)

    candidates = candidates_by_key(kept, inside_mutations)
    jobs = []
    for key, by_target in candidates.items():
        turn = zlib.crc32(repr(key).encode())
        targets = sorted(by_target, key=TARGETS.index)
        every = any(info["every"] for runs in by_target.values() for *_, info in runs)
        if not every:
            targets = [targets[(turn + i) % len(targets)] for i in range(min(INSIDE_TARGETS_PER_VALUE, len(targets)))]
        for target in targets:
            runs = sorted(by_target[target], key=lambda run: (run[0], run[1]))
            best = [run for run in runs if run[0] == runs[0][0]]
            _, name, text, description, change, info = best[turn % len(best)]
            jobs.append((arguments.zqngen, checker, name, text, description, change, info))
    return jobs


# The "texts" kind: texts of each conversion table's own characters in every text field of the
# docs' field tables. Each table names its workstation and host code pages as Python's codecs
# name them; None where Python has no codec of the host code page (IBM939, IBM930, IBM933,
# IBM935, IBM937), whose host check is left out. Its characters (bytes in the workstation code
# page; BIG5 as Python's cp950 names it, whose euro sign A3E1 the converter's BIG5 has too): a
# single-byte table's Latin-1 letters; a double-byte table's characters whose trail byte
# is an ASCII letter ("trail letters": 顧 8CDA, 客 8B71 ...) or one of @ [ \ ] ^ _ { | } ("trail
# symbols": 叩 9240, 充 8F5B, 予 975C ...), the characters texts are filled with ("fill", in
# both code pages), a character the workstation code page lacks and one the host code page lacks,
# and the workstation code page's lead bytes ("lead", for --texts-lead-bytes).
TEXT_TABLES = {
    "": dict(ws="cp437", host="cp037", letters="", lacks_ws="\u0142", lacks_host="\u2500\u2502"),
    "ZQNCVDEU": dict(ws="cp850", host="cp273", letters="ÄÖÜäöüß", lacks_ws="€", lacks_host="─"),
    "ZQNCVPTB": dict(ws="cp850", host="cp037", letters="ãçõéÁÇ", lacks_ws="ł", lacks_host="│"),
    # 顧 8CDA 客 8B71 名 96BC 北 966B 和 9861 但 9241 住 8F5A 吸 8B7A; 叩 9240 充 8F5B 予 975C
    # 云 895D 与 975E 垣 8A5F 倍 947B 倒 937C 党 937D; ① 8740 is not in IBM939 or IBM930.
    "ZQNCVJPN": dict(ws="cp932", host=None, trail="顧客名北和但住吸", symbols="叩充予云与垣倍倒党",
                     lead=[[129, 159], [224, 252]], fill="顧客名北和但住吸叩充予云与垣倍倒党", lacks_ws="한", lacks_host="①"),
    "ZQNCVJPK": dict(ws="cp932", host=None, trail="客和北吸住但", symbols="予党倒倍与云充垣叩",
                     lead=[[129, 159], [224, 252]], fill="予党倒倍与云充垣叩客和北吸住但", lacks_ws="갂", lacks_host="①"),
    # 갂 8141 (in IBM933), 갴 815A, 갵 8161, 걕 817A (not in IBM933); CP949 has no trail symbols.
    "ZQNCVKOR": dict(ws="cp949", host=None, trail="갂갴갵걕", symbols="", fill="갂한국고객어",
                     lead=[[129, 254]], lacks_ws="髙", lacks_host="갴"),
    # 丄 8141 乑 815A 乤 8161 亃 817A; 丂 8140 乕 815B 乗 815C 乚 815D 乛 815E 乢 815F 亄 817B
    # 亅 817C 亇 817D: GBK's own characters, none of them in IBM935, which fills with 客户名称北京.
    "ZQNCVCHS": dict(ws="gbk", host=None, trail="丄乑乤亃", symbols="丂乕乗乚乛乢亄亅亇", fill="客户名称北京",
                     lead=[[129, 254]], lacks_ws="ł", lacks_host="丂"),
    # 丕 A541 仟 A561 俚 AB5A 叭 A57A; 一 A440 久 A45B 么 A45C 乞 A45E 也 A45D 于 A45F 叻 A57B
    # 咪 AB7D 咽 AB7C; € A3E1 is not in IBM937.
    "ZQNCVCHT": dict(ws="cp950", host=None, trail="丕仟俚叭", symbols="一久么乞也于叻咪咽",
                     lead=[[129, 254]], fill="一久么乞也于叻咪咽丕仟俚叭", lacks_ws="ł", lacks_host="€"),
}
DOUBLE_BYTE_TABLES = [name for name, table in TEXT_TABLES.items() if table.get("fill")]
# The code pages as the docs name them, for the alarms.
CODE_PAGE_NAMES = {"cp437": "IBM437", "cp850": "IBM850", "cp932": "IBM943", "cp949": "CP949", "gbk": "GBK",
                   "cp950": "BIG5", "cp037": "IBM037", "cp273": "IBM273"}

# Fields of the docs' tables that hold no text of the workstation code page: the files and
# folders of this machine, which the run takes as written, and the run's conversion table, which
# each run of the kind sets itself.
TEXT_SKIPPED = {("Control record", field) for field in (
    "genOut", "templateDirectory", "reservedWordsFileName", "jobCardFileName", "userLinkEditFileName",
    "userBindFileName", "convTableName")}
# Fields whose value the parts hold otherwise than given, by design: the currency sign ("DM" is
# written "M"). Their runs are checked for all but the value's wholeness.
TEXT_TRANSFORMED = {("Control record", "currencySign")}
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


# With --texts-lead-bytes the runs under a double-byte table give its workstation code page's
# lead bytes as the character set's leadByteRanges, instead of leaving them to the table.
TEXTS_LEAD_BYTES = []


def on_table(name):
    """The change that makes every Control request name the conversion table (the default: none),
    leaving out the character set's double-byte fields under a double-byte table so that the
    table's own stand (or giving the table's lead bytes, with --texts-lead-bytes), at comment
    level STATEMENTS."""
    def change(copied):
        for control in controls_of(copied):
            if name:
                control["convTableName"] = name
            else:
                control.pop("convTableName", None)
            if name in DOUBLE_BYTE_TABLES and isinstance(control.get("characterSet"), dict):
                for key in ("leadByteRanges", "dbcsBlank", "dbcsAsterisk"):
                    control["characterSet"].pop(key, None)
            if name in DOUBLE_BYTE_TABLES and TEXTS_LEAD_BYTES:
                control.setdefault("characterSet", {})["leadByteRanges"] = TEXT_TABLES[name]["lead"]
            # Every line of the 4GL texts a comment line of the programs.
            control["commentLvl"] = "STATEMENTS"
    return change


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
        if kind != "table" or not isinstance(member, dict) or member.get("tableType") in ("MESSAGE", 4):
            continue
        columns, rows = member.get("columns"), member.get("rows")
        if not (isinstance(columns, list) and columns and isinstance(columns[0], dict) and isinstance(rows, list) and rows
                and isinstance(rows[0], (list, str))):
            continue
        level = columns[0].get("level", 3)
        for data_type in ("CHA", "DBCS"):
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
    (text_values), each with the Control requests naming the table. Each description starts with
    "texts <record>.<field>=<label> <table>"; the info carries what the run is checked for."""
    for record, field, path, width, place, prepare in text_places(document):
        pure_place = place == "table DBCS"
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
                pure = double_byte and all(ord(c) > 127 for c in value)
                paths, containers, old = [path], [], None
                if place == "name":
                    old = at(document, path)
                    paths = renamed_paths(document, old)
                def change(copied, path=path, value=value, place=place, old=old, label=label, pure=pure, name=name,
                           prepare=prepare):
                    on_table(name)(copied)
                    prepare(copied)
                    if place == "name":
                        renamed_everywhere(old, value)(copied)
                    elif place == "sql":
                        literal = ("G'" + value + "'") if pure else ("'" + value + "'")
                        text = at(copied, path)
                        at(copied, path[:-1])[path[-1]] = "WHERE " + literal + " = " + literal + " AND " + text[len("WHERE "):]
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
                if place.startswith("table"):
                    containers = [path[:-1]]
                key = (record, field, place, label) if every else (record, field, place, label, name)
                if label.startswith("shift") and not every:
                    # One table of the double-byte ones, in turn from the field and the shape.
                    key = (record, field, place, label, "shift codes")
                refused = label.startswith(("shift bad", "dbcs single"))
                yield (f"texts {record}.{field}={label} {name or 'default'} at {where(path)}", change,
                       {"kind": "texts", "key": key, "every": every, "value": value, "table": name, "refused": refused,
                        "taken": label == "shift pair" and place in ("map text", "sql"),
                        "record": record, "field": field, "place": place, "pure": pure,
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
    kept = kept_variants(arguments, checker, sources)
    candidates = candidates_by_key(kept, text_mutations)
    jobs = []
    for key, by_target in candidates.items():
        turn = zlib.crc32(repr(key).encode())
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


def text_forms(value, codec, known=""):
    """The byte patterns of the value in the code page: (wholes, anchors). The whole value as
    given and with its single-byte letters upper-cased (ASCII letters alone, or every one),
    shift codes allowed between its characters, and the end of a literal and the start of the
    next FILLER's between them (a mixed text written as a FILLER for each run); the anchors are
    its first three and last two characters, but those the definition itself holds elsewhere
    (`known`, its text). Characters the code page lacks: no wholes, and the anchor is the value's
    longest beginning the code page has."""
    gap = rb"[\x0e\x0f]*(?:[\"'][.]?[ ]*\r?\n[^\n]*FILLER[^\n]*VALUE\s*G?[\"'])?[\x0e\x0f]*"

    def pattern(characters):
        return gap.join(re.escape(c) for c in characters)
    upper_ascii = "".join(c.upper() if "a" <= c <= "z" else c for c in value)
    upper_all = "".join(c.upper() if c.isalpha() and len(c.upper()) == 1 and len(c.encode(codec, "replace")) == 1
                        and len(c.upper().encode(codec, "replace")) == 1 else c for c in value)
    wholes, anchors = [], []
    for variant in dict.fromkeys((value, upper_ascii, upper_all)):
        try:
            characters = [c.encode(codec) for c in variant]
        except UnicodeEncodeError:
            characters = None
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


def whole_alarm(info, out, target, known=""):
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
        wholes, anchors = text_forms(value, codec, known)
        with open(part, "rb") as file:
            content = file.read()
        joined = re.sub(rb"[ ]*\r?\n[ 0-9]{6}(-[ ]*[\"']?|\*[ ]*)", b"", text_of_object_deck(content))
        rest = re.sub(b"|".join(sorted(wholes, key=len, reverse=True)), b"\x00", joined) if wholes else joined
        if any(re.search(anchor, rest) for anchor in anchors):
            whole = "whole " if wholes else f"with a character {CODE_PAGE_NAMES.get(codec, codec)} lacks "
            return (f"value not {whole}in {'the host' if host_side else 'the workstation'} code page in "
                    f"{os.path.basename(part)}") if wholes else f"value {whole}in {os.path.basename(part)}"
    return None


# The parts whose lines the shift-code check reads: COBOL programs and copybooks (lines in the
# workstation code page, ended by LF) and FMW sources (80-byte records in the host code page).
COBOL_PART_EXTENSIONS = (".CBL", ".CCP", ".CPY")
FMW_RECORD = 80


def shift_code_problem(line, host):
    """What is wrong with the shift codes of one line, or None: every shift-out closed by a
    shift-in on the same line, no shift-in without an open run, no shift-out inside a run, no
    empty pair and no run of an odd number of bytes (a double-byte character cut); in a line of
    the host code page no X'3F', the host's substitute byte (in the workstation code page that
    byte is the question mark)."""
    run = None
    for at, byte in enumerate(line):
        if byte == 0x0E:
            if run is not None:
                return "a shift-out inside a run"
            run = at
        elif byte == 0x0F:
            if run is None:
                return "a shift-in without a run"
            if at == run + 1:
                return "an empty shift-out/shift-in pair"
            if (at - run - 1) % 2:
                return "a run of an odd number of bytes"
            run = None
        elif host and byte == 0x3F and run is None:
            return "X'3F', the host's substitute byte"
        elif host and byte == 0x3F:
            return "X'3F', the host's substitute byte, in a run"
    return "a shift-out not closed on its line" if run is not None else None


def shift_code_alarm(out):
    """The first line of a COBOL part or FMW source the run wrote whose shift codes are not
    balanced on the line (shift_code_problem), or None."""
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        extension = os.path.splitext(part)[1].upper()
        if not os.path.isfile(part) or part.endswith(".cobc.cbl"):
            continue
        if extension in COBOL_PART_EXTENSIONS:
            host = False
        elif extension == ".FMW":
            host = True
        else:
            continue
        with open(part, "rb") as file:
            content = file.read()
        lines = ([content[at:at + FMW_RECORD] for at in range(0, len(content), FMW_RECORD)] if host
                 else content.split(b"\n"))
        for number, line in enumerate(lines, 1):
            problem = shift_code_problem(line, host)
            if problem:
                return f"{problem} in a line of a {extension} part ({os.path.basename(part)} line {number}: {line[:80]!r})"
    return None


# The lines of a parts control file: the user line, a line per symbolic parameter, and the lines
# of each part's entry (its name and kind; its folder, date and time; a COBOL source's
# preparation steps).
PARTS_CONTROL_LINES = [re.compile(rb'^:userid="[^"]*"\.$'), re.compile(rb'^:symparm symbol=[^ ="]+ value="[^"]*"\.$'),
                       re.compile(rb"^:part name=\S+ type=\S* system=\S*( language=\S+)?$"),
                       re.compile(rb'^ pwspath="[^"]*" date="[^"]*" time="[^"]*"\.?$'),
                       re.compile(rb"^ txmrprep=[YN]  sqlprep=\S* dbcsprep=\S*\.$")]


def parts_control_alarm(out):
    """The first line of a parts control file the run wrote that is none of its line forms
    (PARTS_CONTROL_LINES: a quotation mark ending a value early, a line end splitting a line), or
    whose shift codes are not balanced on the line, or None."""
    for part in sorted(glob.glob(os.path.join(out, "**", "*.PCF"), recursive=True)):
        with open(part, "rb") as file:
            lines = file.read().split(b"\n")
        for number, line in enumerate(lines, 1):
            line = line.rstrip(b"\r")
            if not line and number == len(lines):
                continue
            where = f"{os.path.basename(part)} line {number}: {line[:80]!r}"
            if not any(form.match(line) for form in PARTS_CONTROL_LINES):
                return f"a line of the parts control file broken ({where})"
            problem = shift_code_problem(line, False)
            if problem:
                return f"{problem} in a line of the parts control file ({where})"
    return None


def line_control_alarm(out):
    """The first line of a COBOL part the run wrote that holds a control character other than the
    shift codes (a byte below 32, or 127), or that does not open with the six columns of the
    sequence area (blanks or digits: a line a line end split), or None."""
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        if os.path.splitext(part)[1].upper() not in COBOL_PART_EXTENSIONS or not os.path.isfile(part) \
                or part.endswith(".cobc.cbl"):
            continue
        with open(part, "rb") as file:
            lines = file.read().split(b"\n")
        for number, line in enumerate(lines, 1):
            line = line.rstrip(b"\r")
            if line and not re.match(rb"[ 0-9]{6}", line):
                return (f"a line split in a {os.path.splitext(part)[1].upper()} part ({os.path.basename(part)} "
                        f"line {number}: {line[:80]!r})")
            bad = re.search(rb"[\x00-\x0c\x10-\x1f\x7f]", line)
            if bad:
                return (f"the control character X'{bad.group(0)[0]:02X}' in a line of a "
                        f"{os.path.splitext(part)[1].upper()} part ({os.path.basename(part)} line {number}: {line[:80]!r})")
    return None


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
        with open(definition, "w", encoding="utf-8") as file:
            json.dump(document, file, ensure_ascii=False)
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
        if status == 2:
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
                           folder_alarm(out, info.get("output", ""))):
                if broken:
                    alarms.append(broken)
            checked = (info["record"], info["field"]) not in TEXT_TRANSFORMED and " " not in info.get("output", "") and not (
                info["place"] == "name" and (text_size(info["value"], table) > 8 or "is replaced" in said)) and not (
                info["place"] == "sql" and len(info["value"]) > 30)
            if checked and not lacking and info["value"]:
                known = json.dumps(json.loads(text), ensure_ascii=False)  # the definition's own characters
                # The value's own shift codes may stand between its characters, or not at all
                # (DKWTXMR's parts hold the workstation's bytes), as any part's.
                whole = whole_alarm(dict(info, value=re.sub("[\x0e\x0f]", "", info["value"])), out, info["target"],
                                    known)
                if whole:
                    alarms.append(whole)
        elif status < 0:
            alarms.append(f"ended by signal {-status}" if status != -1 else "timed out")
        else:
            alarms.append(f"ended at {status}: {first[:240]}")
    prefix = f"{info['record']}.{info['field']}"
    return source, description, status, [f"{prefix}: {alarm}" for alarm in alarms] or None, note and f"{prefix}: {note}"


# The "layout" kind: random maps, every field checked at its row and column in the parts that lay
# maps out. The format module is played as the run-time plays it, and the mapping program's print
# layouts are read back, as tests/support/map_layout_player.cpp does.
LAYOUT_RUNS_PER_TARGET = 280
LAYOUT_NO_FORMAT_MODULE = {"HXABATCH", "HXBBATCH", "ZVBATCH"}
LAYOUT_TERMINAL_DEVICES = [("6812-2", 24, 80), ("6821-2", 6, 40)]
# The conversion tables a run takes (the default: single-byte maps only) and the double-byte
# characters its texts are made of, none of whose bytes is one of the player's marks (@ # < >)
# or the double-byte blank's.
LAYOUT_TABLES = {"": "", "ZQNCVJPN": "漢字顧客名北和", "ZQNCVKOR": "한글고객명조회", "ZQNCVCHS": "客户名称北京",
                 "ZQNCVCHT": "客戶名稱北京"}
# The double-byte blank of each workstation code page (the character set's default dbcsBlank),
# which pads a double-byte constant's text in a print line.
LAYOUT_DBCS_BLANK = {"cp932": b"\x81\x40", "cp949": b"\xa1\xa1", "gbk": b"\xa1\xa1", "cp950": b"\xa1\x40"}
# Of the runs, the share that carries one shape the reader must refuse (one per run, so that the
# refusal it meets is that one).
LAYOUT_REFUSED_SHARE = 0.25
# Print lines without shift bytes: DKWTXMR prints double-byte text as the workstation's bytes.
LAYOUT_PLAIN_PRINT = {"DKWTXMR"}
# Of the runs, the share that also generates an application conversing the terminal map.
LAYOUT_APPLICATION_SHARE = 0.3
# The two groups of a run, as the closing note names them.
LAYOUT_GROUP_KINDS = {"TG": "group with a terminal map", "PG": "group of print maps"}
LAYOUT_OUTLINES = [("outlineLeft",), ("outlineOver",), ("outlineRight",), ("outlineUnder",), ("outlineLeft", "outlineOver"),
                   ("outlineLeft", "outlineOver", "outlineRight", "outlineUnder")]


def layout_encoded(text, codec):
    """The text in the workstation code page, a byte a character of the string (latin-1)."""
    return text.encode(codec or "cp437").decode("latin-1")


def layout_double(character, codec):
    """Whether the character takes two bytes in the workstation code page."""
    return bool(codec) and len(character.encode(codec)) == 2


def layout_mixed_print(text, codec):
    """A mixed text as a print line holds it: each run of double-byte characters between a
    shift-out '<' and a shift-in '>', blanks kept; shift codes the text brings stand as given."""
    out, opened, given = "", False, False
    for c in text:
        if c == "\x0e":
            given = True
            out += "<"
        elif c == "\x0f":
            given = False
            out += ">"
        elif layout_double(c, codec):
            if not opened and not given:
                out, opened = out + "<", True
            out += layout_encoded(c, codec)
        else:
            if opened:
                out, opened = out + ">", False
            out += layout_encoded(c, codec)
    return out + (">" if opened else "")


def layout_mixed_module(text, room, codec):
    """A mixed text as a host format module holds it, within `room` bytes: single-byte characters
    as they are, each double-byte run between a shift-out '<' and a shift-in '>' and its bytes 'D';
    a blank or shift-out that ends the single-byte run before a run gives its place to the
    shift-out, a blank or shift-in after the run is taken up by the shift-in. Shift codes the text
    brings are the run's brackets the module writes itself: it holds the text as without them."""
    characters, out, i = list(text.replace("\x0e", "").replace("\x0f", "").ljust(room)), "", 0
    previous_blank_or_so = False
    while len(out) < room and i < len(characters):
        c = characters[i]
        if not layout_double(c, codec):
            out += "<" if c == "\x0e" else ">" if c == "\x0f" else c
            previous_blank_or_so = c in (" ", "\x0e")
            i += 1
            continue
        run = 0
        while i + run < len(characters) and layout_double(characters[i + run], codec):
            run += 1
        shift_out = 0 if previous_blank_or_so else 1
        if room - len(out) < shift_out + 2 + 1:
            break
        out = out[:-1] + "<" if previous_blank_or_so else out + "<"
        take = min(run, (room - len(out) - 1) // 2)
        out += "DD" * take
        i += take
        if take == run and i < len(characters) and characters[i] in (" ", "\x0f"):
            i += 1
        out += ">"
        previous_blank_or_so = False
        if take < run:
            break
    return out


def layout_content(field, part, codec):
    """The positions after a field's attribute as the part shows them: a variable's data '#', a
    constant's text in workstation bytes (print lines) or as the host format module holds it
    (double-byte bytes 'D', shift codes '<' '>'). `part`: "print" (shift bytes around double-byte
    text), "plain print" (none), "module" (a host format module), "workstation module"."""
    length, text = field["length"], " " * field.get("textPosition", 0) + field.get("text", "")
    if part in ("plain print", "workstation module"):
        text = text.replace("\x0e", "").replace("\x0f", "")  # the workstation's bytes: no shift codes
    if "variable" in field:
        if field.get("dbcs") and part == "print":
            return "<" + "#" * length + ">"
        return "#" * length
    if field.get("dbcs"):
        data = layout_encoded(text, codec)
        blank = LAYOUT_DBCS_BLANK[codec].decode("latin-1")
        if part == "print":
            room = length - 2
            return "<" + (data + blank * room)[:room - room % 2] + ">" + " " * (room % 2)
        if part == "plain print":
            return (data + blank * length)[:length - length % 2] + " " * (length % 2)
        if part == "module":
            return ("D" * len(data)).ljust(length)
        return "D" * (length - length % 2) + " " * (length % 2)
    double = any(layout_double(c, codec) for c in text)
    if part == "module" and (field.get("mixed") or double):
        return layout_mixed_module(text, length, codec)
    if part == "print" and double:
        return layout_mixed_print(text, codec).ljust(length)
    return layout_encoded(text, codec).ljust(length)


def layout_kind(field):
    """What a field is, for the alarms: "variable", "dbcs variable", "constant", "outlined
    constant", "mixed constant", "constant with its own shift codes" ..."""
    flags = "dbcs " if field.get("dbcs") else "mixed " if field.get("mixed") else ""
    if "variable" in field:
        return flags + "variable"
    if "\x0e" in field.get("text", ""):
        return "constant with its own shift codes"
    if any(field.get(flag) for flag in ("outlineLeft", "outlineOver", "outlineRight", "outlineUnder")):
        return "outlined constant"
    return flags + "constant"


def layout_cells(layout, part, codec):
    """The map as defined, position by position: (cells, marks), a cell a character ('@' an
    attribute byte of the format module, a blank in print lines), a mark 'a' for an attribute
    position, 'f' for a position no field holds, '' for a field's data; and the kind of the field
    (layout_kind) that holds each position."""
    size = layout["rows"] * layout["cols"]
    cells, marks, kinds = [" "] * size, ["f"] * size, ["blank"] * size
    for field in layout["fields"]:
        p = (max(field["row"], 1) - 1) * layout["cols"] + max(field["column"], 1) - 1
        kind = layout_kind(field)
        # A print line's attribute position holds nothing of its field where no outline control
        # stands there: the shift-in of a double-byte variable or constant before it may.
        outlined = any(field.get(flag) for flag in ("outlineLeft", "outlineOver", "outlineRight", "outlineUnder"))
        if part == "print" and cells[p] == ">" and marks[p] == "" and not outlined:
            marks[p] = "a"
        else:
            cells[p], marks[p], kinds[p] = ("@" if "module" in part else " "), "a", "attribute of a " + kind
        for k, c in enumerate(layout_content(field, part, codec)[:size - 1]):
            q = (p + 1 + k) % size
            cells[q], marks[q], kinds[q] = c, "", kind
    return cells, marks, kinds


def layout_picture(layout, part="module", codec=""):
    """The map as defined, a row a string (trailing blanks removed): '@' an attribute byte, a
    constant's text, '#' a variable's data (layout_cells)."""
    cells, _, _ = layout_cells(layout, part, codec)
    cols = layout["cols"]
    return ["".join(cells[r * cols:(r + 1) * cols]).rstrip() for r in range(layout["rows"])]


class LayoutMap:
    """A map being filled with fields: the positions its fields take and the fields in order."""

    def __init__(self, rows, cols):
        self.rows, self.cols, self.size = rows, cols, rows * cols
        self.taken = [False] * self.size
        self.fields = []

    def free(self, p, span):
        return all(not self.taken[(p + k) % self.size] for k in range(span + 1))

    def put(self, p, span, field):
        for k in range(span + 1):
            self.taken[(p + k) % self.size] = True
        field["row"], field["column"] = p // self.cols + 1, p % self.cols + 1
        self.fields.append((p, field))

    def ordered(self):
        return [field for _, field in sorted(self.fields, key=lambda f: f[0])]


def layout_text(rng, shapes, kind):
    """A constant's text of the kind: "text" letters, digits, inner blanks and runs of one
    character; "dbcs" double-byte characters; "mixed" runs of both, blanks between some;
    "shifted" a mixed text that brings its own shift codes around its double-byte run."""
    characters = shapes["characters"]
    word = lambda: "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") for _ in range(rng.randint(1, 6)))
    double = lambda: "".join(rng.choice(characters) for _ in range(rng.randint(1, 4)))
    if kind == "dbcs":
        return double()
    if kind == "mixed":
        parts = [rng.choice([word, double])() for _ in range(rng.randint(2, 3))]
        return "".join(part + rng.choice(["", " "]) for part in parts).strip()
    if kind == "shifted":
        return rng.choice(["", word() + rng.choice(["", " "])]) + "\x0e" + double() + "\x0f" + rng.choice(["", word()])
    words = [word() for _ in range(rng.randint(1, 3))]
    return " ".join(words) if rng.random() < 0.8 else words[0] + rng.choice("-*=") * rng.randint(7, 12)


def layout_span(field, codec, print_map, plain_print):
    """The positions after its attribute that a field takes in every part that lays it out."""
    if "variable" in field:
        return field["length"] + (2 if field.get("dbcs") and print_map and not plain_print else 0)
    return field["length"]


def layout_fields(rng, rows, cols, terminal, shapes, narrow=False, print_map=False):
    """Fields of a map of rows x cols at random places: constants of letters, digits, inner
    blanks and runs of one character (some from a textPosition), double-byte constants (some of
    odd lengths) and mixed constants (under a double-byte table; some with their own shift codes,
    some from a textPosition, and unflagged in a group of print maps), outlines on constants and
    variables of every kind (some reaching their row's end, the next field at the next row's first
    column), variables (also double-byte and mixed, and some in several fields, each its own
    occurrence); gaps of none (tiled), a few positions or rows; some fields ending at their row's
    end, some mixed texts ending there by their own bytes but past it with their shift bytes, and a
    last field ending at the map's last position or going on at its first. A terminal map first
    gets the two blank constants an FMW source's hidden fields take. Double-byte and mixed fields
    otherwise stay within their row, and so does a variable of a map narrower than one of its
    devices. The shapes drawn go into shapes["drawn"]. Returns the LayoutMap."""
    layout = LayoutMap(rows, cols)
    codec, table, drawn = shapes["codec"], shapes["table"], shapes["drawn"]
    plain_print = shapes["target"] in LAYOUT_PLAIN_PRINT
    where = "print map" if print_map else "terminal map"
    p = 0 if rng.random() < 0.15 else rng.randrange(0, min(layout.size // 4, 2 * cols) + 1)
    hidden = [8, 1] if terminal else []
    variables, number, carried, unnamed = [], 0, False, False
    while True:
        field, within_row, kind, raw = {}, False, "", 0
        r = rng.random()
        if hidden:
            length = hidden.pop(0)
            field = {"length": length, "text": " " * length, "protected": True}
            within_row = True
        elif r < 0.1 and variables:
            first = rng.choice(variables)
            first["count"] += 1
            field = {"length": first["field"]["length"], "variable": {"name": first["name"], "occurrence": first["count"]}}
            for flag in ("dbcs", "mixed"):
                if first["field"].get(flag):
                    field[flag] = True
            flags = "dbcs " if field.get("dbcs") else "mixed " if field.get("mixed") else ""
            drawn.add(flags + "variable in several fields")
            within_row = bool(field.get("dbcs") or field.get("mixed")) or narrow
        elif 0.4 <= r < 0.43 and not narrow and not unnamed:
            unnamed = True
            # A variable without a name (one a map: a second would be its second field): its
            # initial text stands at its data as a constant's does.
            text = layout_text(rng, shapes, "text")
            field = {"length": len(text) + rng.choice([0, 1, 3]), "text": text, "variable": {"name": ""}}
            drawn.add(f"variable without a name ({where})")
        elif r < 0.4:
            number += 1
            field = {"length": rng.randint(1, 14), "variable": {"name": f"V{number:02}", "editOrder": number}}
            if table and rng.random() < 0.3:
                flag = rng.choice(["dbcs", "mixed"])
                field[flag] = True
                if flag == "dbcs":
                    field["length"] += field["length"] % 2
            occurrence = rng.choice([None, None, 0, 1])
            if occurrence is not None:
                field["variable"]["occurrence"] = occurrence
            variables.append({"name": f"V{number:02}", "field": field, "count": 1})
            within_row = bool(field.get("dbcs") or field.get("mixed")) or narrow
        else:
            kinds = ["text"] * 5 + (["dbcs", "mixed", "mixed", "shifted"] if table else [])
            kind = rng.choice(kinds)
            text = layout_text(rng, shapes, kind)
            field = {"text": text, "protected": True}
            if kind == "dbcs":
                field["dbcs"] = True
                size = len(text) * 2 + (2 if print_map and not plain_print else 0)
                field["length"] = size + rng.choice([0, 0, 2, 4, 1, 3])
                if field["length"] % 2:
                    drawn.add(f"dbcs constant of an odd length ({where})")
            else:
                if kind in ("mixed", "shifted"):
                    if not (print_map and shapes["group"] == "PG" and rng.random() < 0.5):
                        field["mixed"] = True
                    if kind == "shifted":
                        drawn.add(f"text with its own shift codes ({where})")
                if rng.random() < 0.12:
                    field["textPosition"] = rng.randint(1, 3)
                    drawn.add(f"textPosition ({'text' if kind == 'text' else 'mixed text'})")
                shown = " " * field.get("textPosition", 0) + text
                raw = len(layout_encoded(shown.replace("\x0e", "").replace("\x0f", ""), codec))
                size = max(len(layout_mixed_print(shown, codec)), raw) if kind != "text" else len(shown)
                field["length"] = size + rng.choice([0, 0, 1, 3])
            within_row = kind != "text"
        outlined = kind == "text" or "variable" in field or field.get("mixed") or field.get("dbcs")
        if outlined and field.get("text", "x").strip() and rng.random() < 0.15:
            for flag in rng.choice(LAYOUT_OUTLINES):
                field[flag] = True
            if kind != "text":
                unlined = {key: value for key, value in field.items() if not key.startswith("outline")}
                drawn.add(f"outline on a {layout_kind(unlined)} ({where})")
            if kind == "text" and rng.random() < 0.5 and p % cols + field["length"] < cols - 1:
                # To its row's end, the outline carried into the next row.
                field["length"] = cols - 1 - p % cols
                carried = True
        span = layout_span(field, codec, print_map, plain_print)
        if not hidden and not carried and span < cols - 1 and rng.random() < 0.12:
            # Its last position at its row's end; a text with double-byte characters there by its
            # own bytes only, its shift bytes going past it.
            fill = raw and not plain_print and span > raw
            end = raw if fill else span
            q = p - p % cols + cols - 1 - end
            p = q if q >= p else q + cols
            if fill:
                within_row = False
                drawn.add(f"text filling its row by its bytes, not with its shift bytes ({where})")
            else:
                drawn.add(f"field ending at its row's end ({where})")
        if within_row and p % cols + span >= cols:
            p += cols - p % cols
        if p + span >= layout.size - 1 or (within_row and span >= cols):
            break
        if not within_row and p // cols != (p + span) // cols and "variable" in field and print_map:
            drawn.add(f"print map variable across its row's end ({LAYOUT_GROUP_KINDS[shapes['group']]})")
        layout.put(p, span, field)
        if "variable" not in field and not field["text"].strip():
            p += span + 1 + rng.choice([0, 1, 4])  # a hidden field's blanks: the next one follows soon
        elif carried:
            p, carried = p + span + 1, False
        else:
            p += span + 1 + rng.choice([0, 0, 1, 2, 5, cols - 3, cols + 7, 2 * cols])
    if rng.random() < 0.3:
        layout_last_field(rng, layout, shapes, narrow, print_map, plain_print, where)
    # Row and column 0 count as 1, both 0 too.
    for _, field in layout.fields:
        if field["column"] == 1 and rng.random() < 0.3:
            field["column"] = 0
            drawn.add(f"field at column 0 ({where})")
        if field["row"] == 1 and rng.random() < 0.3:
            field["row"] = 0
            drawn.add(f"field at row 0 ({where})")
            if field["column"] == 0:
                drawn.add(f"field at row 0 and column 0 ({where})")
    return layout


def layout_last_field(rng, layout, shapes, narrow, print_map, plain_print, where):
    """Puts a last field at the map's end, where there is room: one whose last position is the
    map's last position, or a single-byte constant or a variable (not of a map narrower than its
    device) going on at the map's first position."""
    codec = shapes["codec"]
    kinds = ["text", "variable"] + (["dbcs", "mixed"] if shapes["table"] else [])
    kind = rng.choice(kinds)
    if kind == "variable":
        field = {"length": rng.randint(1, 8), "variable": {"name": "VLAST"}}
    else:
        text = layout_text(rng, shapes, kind)
        field = {"text": text, "protected": True}
        if kind == "dbcs":
            field["dbcs"] = True
            field["length"] = 2 * len(text) + (2 if print_map and not plain_print else 0)
        elif kind == "mixed":
            field["mixed"] = True
            field["length"] = max(len(layout_mixed_print(text, codec)), len(layout_encoded(text, codec)))
        else:
            field["length"] = len(text)
    span = layout_span(field, codec, print_map, plain_print)
    wraps = kind == "text" or (kind == "variable" and not narrow)
    # Past the map's last position by `over` positions: the attribute there at most.
    over = min(rng.choice([0, 1, 2, 3]), span) if wraps and rng.random() < 0.5 else 0
    p = layout.size - 1 - span + over
    ends = [q + layout_span(f, codec, print_map, plain_print) for q, f in layout.fields]
    if span >= layout.cols or p < 0 or (ends and p <= max(ends)) or not layout.free(p, span):
        return
    layout.put(p, span, field)
    shapes["drawn"].add(f"field going on past the map's last position ({where})" if over
                        else f"field ending at the map's last position ({where})")


def layout_probes(rng, layout, shapes, terminal, print_map, full):
    """Puts into the map, where there is room, fields of shapes whose refusal (if any) and its
    advice the run follows, each drawn now and then: "leading blank" a mixed constant whose text
    starts with a blank or stands from a textPosition, its field ending at or just past its row's
    end, on a map as wide as its device (`full`); "unnamed at the end" a variable without a name
    whose attribute stands at the map's last position or a few before it; "flag and place" a
    constant with double-byte characters flagged neither dbcs nor mixed, of the length its own
    bytes take, at or across its row's end; "short mixed" a mixed constant of the length its own
    bytes take (its shift bytes need more), the next field right after its end; "overlap" a
    field made longer so that it reaches into the next field (the map's first one from its
    last). Drawn shapes go into shapes["drawn"]."""
    cols, size, codec, drawn = layout.cols, layout.size, shapes["codec"], shapes["drawn"]
    plain_print = shapes["target"] in LAYOUT_PLAIN_PRINT
    where = "print map" if print_map else "terminal map"
    characters = shapes["characters"]
    double = lambda: "".join(rng.choice(characters) for _ in range(rng.randint(1, 4)))

    def place(field, choices, shape):
        span = layout_span(field, codec, print_map, plain_print)
        if span >= size - 1:
            return False
        rng.shuffle(choices)
        for p in choices:
            if 0 <= p < size and layout.free(p, span):
                layout.put(p, span, field)
                drawn.add(shape)
                return True
        return False
    if full and shapes["table"] and rng.random() < 0.35:
        run = double() + rng.choice(["", "", "AB"])
        if rng.random() < 0.5:
            field, shown = {"text": " " + run, "mixed": True, "protected": True}, " " + run
        else:
            position = rng.randint(1, 3)
            field, shown = {"text": run, "mixed": True, "protected": True, "textPosition": position}, " " * position + run
        raw = len(layout_encoded(shown, codec))
        field["length"] = max(len(layout_mixed_print(shown, codec)), raw) + rng.choice([0, 0, 1])
        # Its data's last position from two columns before its row's end to two past it.
        choices = [r * cols + cols - 1 - field["length"] + d for r in range(layout.rows) for d in range(-2, 3)]
        place(field, choices, f"new: mixed constant with a leading blank or textPosition on a map as wide as its "
                              f"device ({where})")
    if not any("variable" in f and not f["variable"].get("name") for _, f in layout.fields) and rng.random() < 0.2:
        text = "".join(rng.choice("VWXYZ") for _ in range(rng.randint(1, 5)))
        field = {"length": len(text) + rng.choice([0, 0, 1, 2]), "text": text, "variable": {"name": ""}}
        back = rng.randint(0, field["length"] + 2)
        place(field, [size - 1 - back], f"new: variable without a name at the map's last position{'' if back == 0 else ' or near it'} ({where})")
    if shapes["table"] and rng.random() < 0.1:
        text = rng.choice(["", "AB", "X"]) + double() + rng.choice(["", "C"])
        field = {"text": text, "protected": True, "length": len(layout_encoded(text, codec))}
        choices = [r * cols + cols - 1 - field["length"] + d for r in range(layout.rows - 1) for d in range(-1, 4)]
        place(field, choices, f"new: several faults in one field: column and the mixed flag ({where})")
    if shapes["table"] and rng.random() < 0.1:
        text = rng.choice(["", "AB", "X "]) + double() + rng.choice(["", "C"])
        field = {"text": text, "mixed": True, "protected": True, "length": len(layout_encoded(text, codec))}
        span = layout_span(field, codec, print_map, plain_print)
        nexts = [q for q, f in layout.fields if q % cols > span + 2]
        choices = [q - span - 1 - gap for q in nexts for gap in range(0, 3)]
        place(field, choices, f"new: length that reaches the next field: mixed constant short of its shift bytes ({where})")
    if len(layout.fields) >= 2 and rng.random() < 0.06:
        ordered = sorted(layout.fields, key=lambda f: f[0])
        k = rng.randrange(len(ordered))
        (p, field), (q, _) = ordered[k], ordered[(k + 1) % len(ordered)]
        # A variable, or a single-byte constant whose text then still fits.
        if ("variable" in field and not field.get("dbcs") and field["variable"].get("name")) or (
                "variable" not in field and not field.get("dbcs") and not field.get("mixed")
                and field.get("text", "").strip() and len(layout_encoded(field["text"], codec)) == len(field["text"])):
            reach = (q - p) % size + rng.randint(0, 2)
            if 0 < reach < size - 1 and reach > field["length"]:
                field["length"] = reach
                drawn.add(f"new: length that reaches the next field: overlap{' at the map end' if q < p else ''} ({where})")
                return "overlap"
    return None


def layout_refused(rng, layout, shape, shapes, terminal, print_map, devices):
    """Puts into the map one field of a shape the reader must refuse, in free positions: "row end"
    a double-byte or mixed constant whose double-byte run crosses a row's end, "map end" one whose
    run wraps from the map's last position to its first, "narrow" a variable of a terminal map
    whose attribute or data crosses the map's right edge on a device wider than the map,
    "occurrence" a second field claiming an occurrence a field of its variable already has,
    "dbcs single" a double-byte constant with a single-byte character, "dbcs odd" a double-byte
    variable of an odd length. Returns (the field, the
    JSON key after `fields[i].` the refusal must name, words it must hold: a word, or a list of
    which one will do), or None where the map has no room for it."""
    cols, size, codec = layout.cols, layout.size, shapes["codec"]
    plain_print = shapes["target"] in LAYOUT_PLAIN_PRINT
    characters = shapes["characters"]
    if shape in ("row end", "map end"):
        flag = rng.choice(["dbcs", "mixed"])
        text = "".join(rng.choice(characters) for _ in range(rng.randint(2, 4)))
        if flag == "mixed":
            text = rng.choice(["", "AB", "X "]) + text
        field = {"text": text, flag: True, "protected": True}
        field["length"] = max(len(layout_mixed_print(text, codec)), len(layout_encoded(text, codec))) + (
            2 if flag == "dbcs" and print_map and not plain_print else 0)
        # The row's last position on the third byte of the double-byte run or later, before its
        # last character's first byte, however a part counts shift codes before the run.
        prefix = len(layout_encoded(text[:len(text) - len(text.lstrip("ABX "))], codec))
        runs = 2 * len(text.lstrip("ABX "))
        rows = [layout.rows - 1] if shape == "map end" else range(layout.rows - 1)
        choices = [r * cols + cols - 4 - prefix - back for r in rows for back in range(0, runs - 3)]
        choices = [p for p in choices if p >= 0 and p // cols == (p + 4 + prefix) // cols]
        words = [str(cols)]
        key = "column"
    elif shape == "narrow":
        wider = [name for name, _, device_cols in devices if device_cols > cols]
        if not terminal or not wider:
            return None
        back = rng.randint(0, 3)
        field = {"length": back + rng.randint(1, 5), "variable": {"name": "VNARROW"}}
        choices = [r * cols + cols - 1 - back for r in range(layout.rows - 1)]
        words, key = [str(cols)], "column"
    elif shape == "occurrence":
        firsts = [f for _, f in layout.fields if "variable" in f and f["variable"].get("occurrence") in (None, 0, 1)
                  and f["variable"]["name"] != "VNARROW"]
        if not firsts:
            return None
        first = rng.choice(firsts)
        field = {"length": first["length"], "variable": {"name": first["variable"]["name"], "occurrence": rng.choice([0, 1])}}
        for flag in ("dbcs", "mixed"):
            if first.get(flag):
                field[flag] = True
        start = (first["row"] - 1) * cols + first["column"] - 1
        choices = list(range(start + 1, size - 1))
        words, key = [], "variable.occurrence"
    elif shape == "dbcs odd":
        field = {"length": 2 * rng.randint(0, 5) + 1, "variable": {"name": "VODD"}, "dbcs": True}
        choices = list(range(size - 1))
        words, key = [], "length"
    elif shape == "variable text":
        # A terminal map's variable whose initial text is longer than its field: refused at its
        # text, naming the length that holds it.
        if not terminal:
            return None
        length = rng.randint(1, 8)
        text = "".join(rng.choice("ABCDEFGHIJ") for _ in range(length + rng.randint(1, 6)))
        field = {"length": length, "text": text, "variable": {"name": "VTEXT"}}
        choices = list(range(size - 1))
        words, key = [str(len(text))], "text"
    elif shape == "place and occurrence":
        # Two faults in one field: a second field of a variable claiming an occurrence another
        # field of it has, standing where no part lays it out inside the map (across the right
        # edge of a map narrower than its device, or on a print map with its rest below the map's
        # last row). One refusal names both changes.
        wider = [name for name, _, device_cols in devices if device_cols > cols]
        firsts = [f for _, f in layout.fields if "variable" in f and f["variable"].get("name")
                  and f["variable"].get("occurrence") in (None, 0, 1) and f["variable"]["name"] != "VNARROW"
                  and f["length"] >= 1]
        if (terminal and not wider) or not firsts:
            return None
        first = rng.choice(firsts)
        field = {"length": first["length"], "variable": {"name": first["variable"]["name"], "occurrence": rng.choice([0, 1])}}
        for flag in ("dbcs", "mixed"):
            if first.get(flag):
                field[flag] = True
        span = layout_span(field, codec, print_map, plain_print)
        rows = range(layout.rows - 1) if terminal else [layout.rows - 1]
        choices = [r * cols + cols - 1 - back for r in rows for back in range(0, min(span, 3))]
        words, key = [], None
    elif shape == "shift codes and column":
        # Two faults in one field: a mixed constant bringing its own shift codes whose run
        # crosses its row's end, of the length its own bytes take.
        run = "".join(rng.choice(characters) for _ in range(rng.randint(2, 4)))
        text = rng.choice(["", "AB", "X "]) + "\x0e" + run + "\x0f" + rng.choice(["", "C"])
        field = {"text": text, "mixed": True, "protected": True}
        field["length"] = max(len(layout_mixed_print(text, codec)), len(layout_encoded(text.replace("\x0e", "").replace("\x0f", ""), codec))) + rng.choice([-1, 0, 0])
        prefix = len(text) - len(text.lstrip("ABX "))
        choices = [r * cols + cols - 3 - prefix - back for r in range(layout.rows) for back in range(0, 2 * len(run) - 2)]
        choices = [p for p in choices if p >= 0 and p // cols == (p + 3 + prefix) // cols]
        words, key = [], None
    elif shape == "dbcs single":
        text = rng.choice(["A", "1"]) + "".join(rng.choice(characters) for _ in range(rng.randint(1, 3)))
        field = {"text": text, "dbcs": True, "protected": True, "length": 2 * len(text) + 2}
        choices = list(range(size - 1))
        words, key = [], "text"
    span = layout_span(field, codec, print_map, plain_print)
    within = shape in ("occurrence", "dbcs single", "dbcs odd", "variable text") and (
        field.get("dbcs") or field.get("mixed") or "text" in field or terminal)
    rng.shuffle(choices)
    for p in choices:
        if p + span >= size - 1 and shape not in ("row end", "map end", "place and occurrence", "shift codes and column"):
            continue
        if within and p % cols + span >= cols:
            continue
        if layout.free(p, span):
            layout.put(p, span, field)
            return field, key, words
    return None


# The targets with no format module nor FMW source: no part of theirs lays out a terminal map.
LAYOUT_NO_TERMINAL_PARTS = {"HXABATCH", "HXBBATCH", "ZVBATCH"}


def layout_application(document, terminal, drawn):
    """Adds an application that converses the terminal map, generated after the groups: its
    program declares the map's variables (with --cobc, checked like the mapping programs)."""
    members = document["tasks"][1]["define"]["members"]
    members.extend([
        {"record": {"name": "LWS", "recordType": "WORKSTOR",
                    "items": [{"name": "LCOUNT", "level": 3, "bytes": 4, "dataType": "BIN"}]}},
        {"process": {"name": "LSHOW", "procOption": "CONVERSE", "procObjectName": terminal["name"],
                     "statements": [{"processOption": {"line": 1}}]}},
        {"psb": {"name": "LPSB", "entries": [{"pcbType": "TP"}, {"pcbType": "TP"}]}},
        {"application": {"name": "LAPP", "appType": "MAIN", "psbName": "LPSB", "mapGroupName": "TG",
                         "workStorName": "LWS", "execMode": 1, "mainProcesses": [{"name": "LSHOW"}]}}])
    document["tasks"].append({"genAppl": "LAPP"})
    drawn.add("application conversing the terminal map")
    shown = collections.Counter(f["variable"]["name"] for f in terminal["fields"] if "variable" in f)
    for field in terminal["fields"]:
        if "variable" in field and shown[field["variable"]["name"]] > 1:
            flags = "dbcs " if field.get("dbcs") else "mixed " if field.get("mixed") else ""
            drawn.add(f"application conversing a terminal map with a {flags}variable in several fields")


def layout_definition(rng, target):
    """A run with a group TG of terminal maps (and a print map) and a group PG of print maps, under
    a conversion table the run picks (double-byte in most runs); some runs carry one shape the
    reader must refuse (a field's, or a map's: "wide map" a map wider than every device, refused
    at its cols; "past device" a map whose size fits its device but whose start row (or, a print
    map, start column) puts it past it, refused there). Returns (document, maps, members, the
    refusal expected or None)."""
    with open(os.path.join(ROOT, "tests/e2e/print_group_parts.json")) as file:
        document = json.load(file)
    area = lambda: {"device": "PRINTER", "startRow": 1, "startCol": rng.randint(1, 20), "rows": 60, "cols": 132}
    table = rng.choice(sorted(LAYOUT_TABLES))
    shapes = {"table": table, "codec": TEXT_TABLES[table]["ws"] if table else "", "characters": LAYOUT_TABLES[table],
              "target": target, "drawn": set()}
    refused_shapes = ["narrow", "occurrence", "variable text", "place and occurrence", "wide map", "past device"] + (
        ["row end", "map end", "dbcs single", "dbcs odd", "shift codes and column"] if table else [])
    shape = rng.choice(refused_shapes) if rng.random() < LAYOUT_REFUSED_SHARE else None
    members, maps, refusal = [], [], None
    # The map a map shape takes: the terminal map, or the first map of the group of print maps.
    map_shape_group = rng.choice(["TG", "PG"])
    for group in ("TG", "PG"):
        for m in range(rng.randint(1, 2)):
            terminal = group == "TG" and m == 0
            devices, map_shape = [], None
            if shape in ("wide map", "past device") and group == map_shape_group and m == 0:
                map_shape = shape
            if terminal:
                devices = [d for d in LAYOUT_TERMINAL_DEVICES if rng.random() < 0.7] or LAYOUT_TERMINAL_DEVICES[:1]
                if map_shape:
                    devices = [rng.choice(LAYOUT_TERMINAL_DEVICES)]
                rows = rng.randint(2, min(r for _, r, _ in devices))
                narrowest = min(c for _, _, c in devices)
                cols = narrowest if rng.random() < 0.4 else rng.randint(20, narrowest)
                start_row, start_col = 1, 1
                names = [d for d, _, _ in devices]
                if map_shape == "wide map":
                    cols = narrowest + rng.randint(1, 24)
                    refusal = {"shape": map_shape, "map": len(maps), "key": "cols", "words": [str(narrowest)]}
                elif map_shape == "past device":
                    cols = narrowest
                    device_rows = devices[0][1]
                    start_row = device_rows - rows + 1 + rng.randint(1, 4)
                    refusal = {"shape": map_shape, "map": len(maps), "key": "startRow",
                               "words": [str(device_rows - rows + 1)]}
            else:
                rows, cols, names = rng.randint(2, 12), rng.randint(20, 112), ["PRINTER"]
                start_row, start_col = (0, 0) if rng.random() < 0.3 else (1, rng.randint(1, 132 - cols + 1))
                if map_shape is None and group == "PG" and rng.random() < 0.1:
                    rows, cols, start_row, start_col = rng.randint(2, 12), 132, 1, 1
                    shapes["drawn"].add("new: print map as wide as its device")
                if map_shape == "wide map":
                    cols, start_row, start_col = 132 + rng.randint(1, 24), 1, 1
                    refusal = {"shape": map_shape, "map": len(maps), "key": "cols", "words": ["132"]}
                elif map_shape == "past device":
                    start_row, start_col = 1, 132 - cols + 1 + rng.randint(1, 12)
                    refusal = {"shape": map_shape, "map": len(maps), "key": "startCol", "words": [str(132 - cols + 1)]}
            name = f"{group}M{m + 1}"
            narrow = terminal and any(c > cols for _, _, c in devices)
            # As wide as every device it names (a terminal map), or as its printer.
            full = (terminal and all(c == cols for _, _, c in devices)) or (not terminal and cols == 132)
            if map_shape:
                shapes["drawn"].add(f"new: {'map wider than every device' if map_shape == 'wide map' else 'map past its device'} "
                                    f"({'terminal' if terminal else 'print'} map)")
            elif terminal:
                if narrow:
                    shapes["drawn"].add("terminal map narrower than a device")
                if any(r > rows for _, r, _ in devices):
                    shapes["drawn"].add("terminal map shorter than a device")
            else:
                shapes["drawn"].add(f"print map narrower than its device ({LAYOUT_GROUP_KINDS[group]})")
            layout = layout_fields(rng, rows, cols, terminal, dict(shapes, group=group), narrow and not map_shape,
                                   not terminal)
            # The batch targets write no part of a terminal map, so nothing there refuses its shapes.
            laid_out = not terminal or target not in LAYOUT_NO_TERMINAL_PARTS
            # The shapes whose advice the run follows, on maps that stand on their devices.
            probe = None
            if not map_shape and laid_out:
                probe = layout_probes(rng, layout, dict(shapes, group=group), terminal, not terminal, full)
            if (shape and shape not in ("wide map", "past device") and refusal is None
                    and (shape not in ("narrow", "variable text") or terminal)
                    and (shape != "dbcs single" or group == "PG")
                    and (laid_out or shape in ("occurrence", "dbcs single", "dbcs odd"))):
                placed = layout_refused(rng, layout, shape, dict(shapes, group=group), terminal, not terminal, devices)
                if placed:
                    refusal = {"shape": shape, "map": len(maps), "field": placed[0], "key": placed[1], "words": placed[2]}
            if probe == "overlap" and refusal is None:
                # Two fields on one position: refused at a field of the map.
                refusal = {"shape": "overlap", "map": len(maps), "key": None, "words": []}
            fields = layout.ordered()
            if refusal and refusal["map"] == len(maps) and "field" in refusal:
                placed = refusal.pop("field")
                refusal["index"] = next(i for i, f in enumerate(fields) if f is placed)
            maps.append({"name": name, "group": group, "rows": rows, "cols": cols, "startRow": start_row,
                         "startCol": start_col, "devices": names, "print": not terminal, "fields": fields})
    for group in ("TG", "PG"):
        members.append({"mapGroup": {"name": group, "areas": [area()]}})
    for layout in maps:
        members.append({"map": {key: value for key, value in layout.items() if key != "print"}})
    document["tasks"] = [document["tasks"][0], {"define": {"members": members}},
                         {"genMapGroup": "TG"}, {"genMapGroup": "PG"}]
    if rng.random() < LAYOUT_APPLICATION_SHARE:
        layout_application(document, maps[0], shapes["drawn"])
    control = document["tasks"][0]["control"]
    control["mbrName"] = "LRUN"
    control["devices"] += [{"device": name} for name, _, _ in LAYOUT_TERMINAL_DEVICES]
    if table:
        control["convTableName"] = table
    if target == "DKWTXMR":
        control["cobolVendor"] = rng.choice(["VND", "MF"])
    with_target(target)(document)
    if refusal:
        member = 2 + refusal.pop("map")
        index = refusal.pop("index", None)
        # A field's place: the key under fields[i] the refusal names, or (key None) any key of
        # the field, or of any field of the map where no field is named; a map's: its key.
        if index is not None:
            refusal["path"] = f"tasks[1].define.members[{member}].map.fields[{index}]" + (
                f".{refusal['key']}" if refusal["key"] else "")
        elif refusal["shape"] == "overlap":
            refusal["path"] = f"tasks[1].define.members[{member}].map.fields["
        else:
            refusal["path"] = f"tasks[1].define.members[{member}].map.{refusal['key']}"
        refusal["any"] = refusal["key"] is None
        shapes["drawn"].add(f"shape the reader must refuse: {refusal['shape']}")
    return document, maps, members, refusal, shapes["codec"], shapes["drawn"]


def layout_image(data, form):
    """The image a format module file holds: a deck's TXT cards, an object module's segments one
    after the other with their fixups resolved (little-endian), or the raw bytes."""
    if form == "raw":
        return bytearray(data)
    image = bytearray()

    def put(at, chunk):
        if len(image) < at + len(chunk):
            image.extend(bytes(at + len(chunk) - len(image)))
        image[at:at + len(chunk)] = chunk
    if form == "deck":
        for card in range(0, len(data) - 79, 80):
            c = data[card:card + 80]
            if c[1:4] == b"\xE3\xE7\xE3":
                put(int.from_bytes(c[5:8], "big"), c[16:16 + int.from_bytes(c[10:12], "big")])
        return image
    bases, segment, offset, at = [0], 0, 0, 0

    def index(p):
        return ((data[p] & 0x7F) << 8 | data[p + 1], p + 2) if data[p] & 0x80 else (data[p], p + 1)
    while at + 3 <= len(data):
        kind, length = data[at], int.from_bytes(data[at + 1:at + 3], "little")
        p, end = at + 3, at + 3 + length - 1
        if kind in (0x98, 0x99):
            bases.append(bases[-1] + int.from_bytes(data[p + 1:p + (3 if kind == 0x98 else 5)], "little"))
        elif kind in (0xA0, 0xA1):
            segment, p = index(p)
            width = 2 if kind == 0xA0 else 4
            offset = int.from_bytes(data[p:p + width], "little")
            put(bases[segment - 1] + offset, data[p + width:end])
        elif kind in (0x9C, 0x9D):
            record, p = data[p + 1], p + 3
            if kind == 0x9D:
                _, p = index(p)
            target, p = index(p)
            displacement = int.from_bytes(data[p:p + (2 if kind == 0x9C else 4)], "little")
            put(bases[segment - 1] + offset + record, (bases[target - 1] + displacement).to_bytes(4, "little"))
        at = end + 1
    return image


def layout_play(image, little, ebcdic, narrow_checked=(), device_rows=None):
    """{map name: [(device columns, screen rows, problems)]} of every map definition of the image,
    played. A text byte shows as its character; in a double-byte field (its field order's
    attribute set names the double-byte character set) a byte 'D' and the blank a blank; on a host
    image a shift-out '<', a shift-in '>' and the bytes between them 'D'. A variable field's data
    stands where the device puts it: from its offset on the device on, within the device's row,
    which for the maps named in narrow_checked is a problem past the map's right edge (for the
    others the data goes on at the map's next row). device_rows, {(map name, device columns): rows}
    of the maps that stand from their device's first row: past such a device's last position the
    screen goes on at its first, and data from its first position have their attribute in its last."""
    order = "little" if little else "big"
    u16 = lambda at: int.from_bytes(image[at:at + 2], order)
    u32 = lambda at: int.from_bytes(image[at:at + 4], order)
    blank = 0x40 if ebcdic else 0x20
    shown = lambda b: bytes([b]).decode("cp037" if ebcdic else "latin-1")
    played = {}
    directory = u32(12)
    for j in range(u16(directory)):
        entry = directory + 4 + 24 * j
        name = bytes(image[entry:entry + 8]).decode("cp037" if ebcdic else "latin-1").strip()
        device_cols, trailer, block = u16(entry + 10), u32(entry + 12), u32(entry + 16)
        rows, cols = u16(trailer + 6), u16(trailer + 8)
        cells, problems = [None] * (rows * cols), []

        def put(row, col, c):
            if not (1 <= row <= rows and 1 <= col <= cols):
                problems.append(f"a position past the map at row {row}, column {col}")
            else:
                if cells[(row - 1) * cols + col - 1] is not None:
                    problems.append(f"row {row}, column {col} written twice")
                cells[(row - 1) * cols + col - 1] = c

        def double_byte(offset):
            """Whether the attribute set at the offset names the double-byte character set."""
            at = block + offset
            flags, count = image[at + 2], image[at + 3]
            return bool(flags & 0x08) and count >= 4 and image[at + 4 + 3] == 0xF8

        def play(at, row, col):
            dbcs, shifted = False, False
            while image[at] != 0:
                code = image[at]
                if code == 1:
                    put(row, col, "@")
                    dbcs, shifted = double_byte(u16(at + 1)), False
                    col, at = col + 1, at + 3
                elif code == 2:
                    at += u16(at + 1)
                elif code == 3:
                    col, at = col + image[at + 1], at + 2
                elif code == 4:
                    row, col, at = row + 1, 1, at + 1
                elif code in (5, 7):
                    n = image[at + 1]
                    text = image[at + 2:at + 2 + n] if code == 5 else bytes([image[at + 2]]) * n
                    for b in text:
                        if ebcdic and b == 0x0E:
                            c, shifted = "<", True
                        elif ebcdic and b == 0x0F:
                            c, shifted = ">", False
                        elif shifted or (dbcs and b != blank):
                            c = "D"
                        else:
                            c = " " if dbcs else shown(b)
                        put(row, col, c)
                        col += 1
                    at += 2 + n if code == 5 else 3
                else:
                    problems.append(f"an order of code {code}")
                    return
        if u16(trailer + 42):
            play(block + u16(trailer + 42), 1, 1)
        table = block + u16(trailer + 10)
        for i in range(u16(table)):
            at = table + 4 + 14 * i
            attribute = u16(at)
            on_device = (attribute + 1) & 0xFFFF
            data = on_device // device_cols * cols + on_device % device_cols
            length = u16(at + 8)
            screen_size = (device_rows or {}).get((name, device_cols), 0) * device_cols
            if name in narrow_checked and (attribute != 0xFFFF or screen_size):
                if attribute == 0xFFFF:
                    attribute = screen_size - 1
                if attribute % device_cols >= cols:
                    problems.append(f"an attribute past the map's right edge, in device column {attribute % device_cols + 1}")
                    continue
                put(attribute // device_cols + 1, attribute % device_cols + 1, "@")
                for k in range(length):
                    d = (on_device + k) % screen_size if screen_size else on_device + k
                    if d % device_cols >= cols:
                        problems.append(f"data past the map's right edge, in device row {d // device_cols + 1}, "
                                        f"column {d % device_cols + 1}")
                        break
                    put(d // device_cols + 1, d % device_cols + 1, "#")
            else:
                if data > 0:
                    put((data - 1) // cols + 1, (data - 1) % cols + 1, "@")
                for k in range(length):
                    q = (data + k) % (rows * cols)
                    put(q // cols + 1, q % cols + 1, "#")
            if u16(at + 10):
                last = data + max(length, 1) - 1
                play(block + u16(at + 10), last // cols + 1, last % cols + (2 if length else 1))
        screen = ["".join(" " if c is None else c for c in cells[r * cols:(r + 1) * cols]).rstrip() for r in range(rows)]
        played.setdefault(name, []).append((device_cols, screen, problems))
    return played


def layout_run_across(screen):
    """Where a host format module's screen holds a double-byte run across a row's end: ("across a
    row's end", row) for a shift-out whose row ends before its shift-in, ("whose shift-in begins a
    row", row) for a row that begins inside a run; or None."""
    for r, row in enumerate(screen):
        opened = False
        for c in row:
            if c == "<":
                opened = True
            elif c == ">":
                if not opened:
                    return "whose shift-in stands on the row after its shift-out", r + 1
                opened = False
        if opened:
            return "across a row's end, its shift-out without a shift-in on its row", r + 1
    return None


def layout_print_rows(lines, name):
    """The rows of the print layout of the map in the program's lines, from row 1: fillers and
    texts as they print (a double-byte literal G"..." its characters' bytes, two positions each),
    '@' an outline control (its set-attribute order takes no position, its blank one), '#' a
    variable's data, '<' '>' shift bytes (X"0E" and X"0F" fillers, and the shift codes a text
    brings)."""
    entries = []
    for line in lines:
        code = line[7:72] if len(line) > 7 else ""
        stripped = code.lstrip()
        match = re.match(r"(\d\d)\s+([^\s.]+\.?)(.*)$", stripped)
        if match and not stripped.startswith(('"', 'G"', 'X"')):
            entries.append([int(match.group(1)), match.group(2), match.group(3)])
        elif entries:
            entries[-1][2] += "\n" + code
    starts = [i for i, e in enumerate(entries) if e[0] == 1 and e[1] == f"QYZLAYOUT-{name}."]
    if not starts:
        return None
    first = starts[0] + 1
    last = next((i for i in range(first, len(entries)) if entries[i][0] == 1), len(entries))

    def literal(rest):
        found = re.search(r'"(.*)"', rest, re.S)
        return found.group(1).replace('""', '"') if found else ""

    def printed(rest):
        if "VALUE HIGH-VALUES" in rest:
            return ""
        picture = re.search(r"PIC ([XG])\((\d+)\)", rest)
        if not picture:
            return ""
        n = int(picture.group(2))
        if picture.group(1) == "G":
            if "VALUE SPACES" in rest:
                return " " * (2 * n)
            return literal(rest).replace("\x0e", "").replace("\x0f", "") if "VALUE" in rest else "#" * (2 * n)
        if "VALUE SPACES" in rest:
            return " " * n
        if 'X"0E"' in rest:
            return "<"
        if 'X"0F"' in rest:
            return ">"
        if 'X"28C2' in rest:
            # The set-attribute order takes no position; a control's blank after it takes one.
            return "@" if n == 4 else ""
        return literal(rest) if "VALUE" in rest else "#" * n

    def run(start, end):
        text, redefined = "", 0
        for level, _, rest in entries[start:end]:
            if redefined and level > redefined:
                continue
            redefined = 0
            if level == 88:
                continue
            if "REDEFINES" in rest:
                redefined = level
                continue
            text += printed(rest)
        return text

    def group_end(i):
        end = i + 1
        while end < last and entries[end][0] > 5:
            end += 1
        return end
    # A mixed variable's piece of a row: its character table "QYZ-M-MIXVAR-row-col" occurs as many
    # times as the piece has positions; the part that receives it with its shift codes
    # ("QYZ-M-row-PART-k", redefined as "QYZ-M-row-MVC-col") is twice the whole variable's length
    # and one, also for a piece of a split variable, and prints up to its HIGH-VALUES byte.
    pieces = {}
    for level, entry, rest in entries[first:last]:
        found = re.fullmatch(rf"QYZ-{re.escape(name)}-MIXVAR-(\d+)-(\d+)\.?", entry)
        occurs = re.search(r"OCCURS (\d+)", rest)
        if found and occurs:
            pieces[(int(found.group(1)), int(found.group(2)))] = int(occurs.group(1))
    mixed = collections.defaultdict(str)
    for i in range(first, last):
        found = re.fullmatch(rf"QYZ-{re.escape(name)}-(\d+)-PART-\d+\.?", entries[i][1])
        if entries[i][0] == 5 and found:
            picture = re.search(r"PIC X\((\d+)\)", entries[i][2])
            if not picture:
                mixed[int(found.group(1))] += run(i + 1, group_end(i))
                continue
            mvc = re.fullmatch(rf"QYZ-{re.escape(name)}-(\d+)-MVC-(\d+)", entries[i + 1][1]) if i + 1 < last else None
            width = pieces.get((int(mvc.group(1)), int(mvc.group(2)))) if mvc else None
            mixed[int(found.group(1))] += "#" * (width if width is not None else (int(picture.group(1)) - 1) // 2)
    page, row = [], 0
    for i in range(first, last):
        found = re.fullmatch(rf"QYZ(LINE|OUTL)-{re.escape(name)}-(\d+)\.", entries[i][1])
        if entries[i][0] != 5 or not found:
            continue
        end, data, elementary, cc = group_end(i), i + 1, 0, " "
        while data < end and elementary < 3:
            if "PIC" in entries[data][2]:
                elementary += 1
                if elementary == 3:
                    cc = (literal(entries[data][2]) or " ")[0]
            data += 1
        row += {"0": 2, "-": 3, "+": 0}.get(cc, 1)
        if found.group(1) == "OUTL":
            continue
        page.extend([""] * (row - len(page)))
        rest = any("-REST" in entries[k][1] for k in range(i, end))
        text = mixed[int(found.group(2))] if rest else run(data, end)
        page[row - 1] = text.replace("\x0e", "<").replace("\x0f", ">").rstrip()
    return page


def layout_print_differs(printed, cells, marks):
    """The first column at which a printed row differs from the map's row, or None: each position
    holds what the map puts there; an outline control's blank ('@') stands only where the map puts
    no data (an attribute position, a blank between fields, the margin)."""
    width = max(len(printed), len(cells))
    printed, cells, marks = printed.ljust(width), cells + [" "] * (width - len(cells)), marks + ["f"] * (width - len(marks))
    for k in range(width):
        if printed[k] != cells[k] and not (printed[k] == "@" and cells[k] == " " and marks[k] in ("a", "f")):
            return k
    return None


def layout_class(c, module=False):
    """What a position of a print line (or of the format module's screen) holds, for grouping the
    alarms."""
    return {"@": "an attribute" if module else "an outline control", "<": "a shift-out", ">": "a shift-in",
            "#": "a variable's data", " ": "a blank", "D" if module else "": "a double-byte byte"}.get(
                c, "a double-byte byte" if ord(c) > 127 else "a character")


def layout_shown(row, codec):
    """A row of workstation bytes (latin-1) as its characters, for an alarm."""
    try:
        return row.encode("latin-1").decode(codec or "cp437", "replace")
    except UnicodeEncodeError:
        return row


def layout_alarms(document, maps, out, target, codec=""):
    """What the module and the print lines show other than the maps as defined."""
    alarms = []
    fmw_maps, maps = maps, layout_shown_maps(maps)
    by_name = {layout["name"]: layout for layout in maps}
    if target not in LAYOUT_NO_FORMAT_MODULE:
        for group in ("TG", "PG"):
            if not any(not layout["print"] for layout in maps if layout["group"] == group):
                continue
            files = glob.glob(os.path.join(out, "**", f"{group}FM.*"), recursive=True)
            if not files:
                alarms.append(f"layout: no format module of {group}")
                continue
            form = "objectModule" if target == "DKWTXMR" else "raw" if target == "RXMDS" else "deck"
            with open(files[0], "rb") as file:
                image = layout_image(file.read(), form)
            # A variable stands where its position on the device puts it, in a print map too.
            narrow = [layout["name"] for layout in maps]
            sizes = {name: (rows, cols) for name, rows, cols in LAYOUT_TERMINAL_DEVICES + [("PRINTER", 255, 132)]}
            device_rows = {(layout["name"], sizes[device][1]): sizes[device][0]
                           for layout in maps if layout["startRow"] == 1 for device in layout["devices"]}
            part = "workstation module" if target == "DKWTXMR" else "module"
            for name, definitions in layout_play(image, target == "DKWTXMR", target != "DKWTXMR", narrow,
                                                 device_rows).items():
                expected = layout_picture(by_name[name], part, codec)
                for device_cols, screen, problems in definitions:
                    across = part == "module" and layout_run_across(screen)
                    if problems:
                        alarms.append(f"layout: format module map {name} on {device_cols} columns: {problems[0]}")
                    elif across:
                        alarms.append(f"layout: format module: a double-byte run {across[0]} (map {name} on "
                                      f"{device_cols} columns, row {across[1]}: {layout_shown(screen[across[1] - 1], codec)!r})")
                    elif screen != expected:
                        row = next(r for r in range(len(expected)) if screen[r] != expected[r])
                        got, want = screen[row], expected[row]
                        column = next(k for k in range(max(len(got), len(want)) + 1)
                                      if got.ljust(k + 1)[k] != want.ljust(k + 1)[k])
                        cols = by_name[name]["cols"]
                        kinds = layout_cells(by_name[name], part, codec)[2][row * cols:(row + 1) * cols]
                        kind = (kinds + ["position past the map"] * (column + 1))[column]
                        alarms.append(f"layout: format module: {layout_class(got.ljust(column + 1)[column], True)} "
                                      f"in a {kind} where the map has {layout_class(want.ljust(column + 1)[column], True)} "
                                      f"(map {name} on {device_cols} columns, row {row + 1}, column {column + 1}: "
                                      f"{layout_shown(got, codec)!r} where the map has {layout_shown(want, codec)!r})")
    if target in LAYOUT_FMW_TARGETS:
        alarms += layout_fmw_alarms(fmw_maps, out, codec)
    programs = glob.glob(os.path.join(out, "**", "*.CBL"), recursive=True) + \
        glob.glob(os.path.join(out, "**", "*.CCP"), recursive=True)
    lines = []
    for program in programs:
        with open(program, encoding="latin-1") as file:
            lines.append(file.read().splitlines())
    areas = {m["mapGroup"]["name"]: m["mapGroup"]["areas"][0]["startCol"] - 1
             for m in document["tasks"][1]["define"]["members"] if "mapGroup" in m}
    part = "plain print" if target in LAYOUT_PLAIN_PRINT else "print"
    for layout in maps:
        # QDBVS prints through its FMW source's message formats: its mapping program holds no
        # print layout.
        if not layout["print"] or target == "QDBVS":
            continue
        rows = next((r for r in (layout_print_rows(program, layout["name"]) for program in lines) if r is not None), None)
        if rows is None:
            alarms.append(f"layout: no print layout of map {layout['name']}")
            continue
        margin = areas[layout["group"]] if layout["startRow"] == 0 else layout["startCol"] - 1
        cells, marks, kinds = layout_cells(layout, part, codec)
        cols = layout["cols"]
        for r in range(max(len(rows), layout["rows"])):
            if r >= layout["rows"]:
                alarms.append(f"layout: print lines of map {layout['name']} print row {r + 1}, "
                              f"past the map's {layout['rows']} rows: {layout_shown(rows[r], codec)!r}")
                break
            if r >= len(rows):
                # Printing reaches the map's depth: the record of its last row is written, blank
                # rows before it included.
                alarms.append(f"layout: print lines of map {layout['name']} end at row {len(rows)}, "
                              f"the map has {layout['rows']} rows")
                break
            row_cells = [" "] * margin + cells[r * cols:(r + 1) * cols]
            row_marks = ["f"] * margin + marks[r * cols:(r + 1) * cols]
            column = layout_print_differs(rows[r], row_cells, row_marks)
            if column is not None:
                want = "".join(row_cells).rstrip()
                kind = (["margin"] * margin + kinds[r * cols:(r + 1) * cols] + ["past the map"] * 999)[column]
                got = rows[r].ljust(column + 1)[column]
                alarms.append(f"layout: print lines: {layout_class(got)} in a {kind} where the map has "
                              f"{layout_class(row_cells[column] if column < len(row_cells) else ' ')} "
                              f"(map {layout['name']}, row {r + 1}, column {column + 1}: "
                              f"{layout_shown(rows[r], codec)!r} where the map has {layout_shown(want, codec)!r})")
                break
    return alarms


# The targets whose map groups get an FMW source (QDBBMP: genMspFmw, which the runs set).
LAYOUT_FMW_TARGETS = {"QDBVS", "QDBBMP"}


def layout_fmw_statements(data):
    """The statements of an FMW source (80-byte records in the host code page): a record's
    columns 1-71, then each continuation's columns 16-71 while column 72 is not blank."""
    statements, current = [], None
    for at in range(0, len(data) - 79, FMW_RECORD):
        record = data[at:at + FMW_RECORD]
        current = record[:71] if current is None else current + record[15:71]
        if record[71] == 0x40:
            statements.append(current)
            current = None
    return statements


def layout_fmw_fields(data):
    """{map name: [(row, column, bytes, literal or None, whether G'...')]} of every DFLD of every
    DPAGE of the FMW source: its POS, its data's bytes (the literal's, or LTH) and the literal's
    bytes."""
    pages, name = collections.defaultdict(list), None
    for statement in layout_fmw_statements(data):
        words = statement.decode("cp037", "replace")
        if words[9:].startswith("DPAGE"):
            name = words[:8].strip()
            continue
        if words[9:].startswith(("DEV ", "FMTEND")):
            name = None
        if not name or not words[9:].startswith("DFLD "):
            continue
        at, literal = 9 + 5, None
        graphic = statement[at] == 0xC7 and statement[at + 1] == 0x7D
        at += graphic  # G'...': a double-byte literal
        if statement[at] == 0x7D:
            literal, at, shifted = bytearray(), at + 1, False
            while at < len(statement):
                b = statement[at]
                if not shifted and b == 0x7D:
                    if at + 1 < len(statement) and statement[at + 1] == 0x7D:
                        literal.append(b)
                        at += 2
                        continue
                    break
                shifted = (shifted or b == 0x0E) and b != 0x0F
                literal.append(b)
                at += 1
        rest = statement[at:].decode("cp037", "replace")
        position = re.search(r"POS=\((\d+),(\d+)\)", rest)
        size = re.search(r"LTH=0*(\d+)", rest)
        if position:
            pages[name].append((int(position.group(1)), int(position.group(2)),
                                len(literal) if literal is not None else int(size.group(1)) if size else 0, literal,
                                graphic))
    return pages


def layout_fmw_text(literal):
    """A literal's single-byte characters but blanks (cp037) and the number of its double-byte
    characters but double-byte blanks, and the first run of an odd number of bytes, if any."""
    single, doubles, odd, run = "", 0, None, None
    for b in literal:
        if b == 0x0E:
            run = bytearray()
        elif b == 0x0F and run is not None:
            if len(run) % 2 and odd is None:
                odd = bytes(run)
            doubles += sum(1 for k in range(0, len(run) - 1, 2) if run[k:k + 2] != b"\x40\x40")
            run = None
        elif run is not None:
            run.append(b)
        elif b != 0x40:
            single += bytes([b]).decode("cp037")
    return single, doubles, odd


def layout_classes(text, host=False):
    """What each position of a print line's or an FMW literal's text holds: '<' a shift-out, '>' a
    shift-in, 'D' a byte of a double-byte character (between them), else the character (a host
    literal's bytes read in code page 037)."""
    classes, shifted = [], False
    for c in text:
        c = bytes([c]).decode("cp037") if host else c
        if c in ("<", "\x0e") if not host else c == "\x0e":
            classes.append("<")
            shifted = True
        elif c in (">", "\x0f") if not host else c == "\x0f":
            classes.append(">")
            shifted = False
        else:
            classes.append("D" if shifted else c)
    return classes


def layout_field_start(field, cols):
    """The position (0-based, row by row) of a field's first data byte."""
    return (max(field["row"], 1) - 1) * cols + max(field["column"], 1)


def layout_fmw_misplaced(field, literal, cells, rows, cols, codec):
    """The first of the cells a literal of the field takes that holds other than the map puts
    there, the text in the form of a print line (layout_classes): (what it holds, where), or None."""
    content = layout_classes(layout_content(field, "print", codec))
    first = layout_field_start(field, cols)
    for got, q in zip(layout_classes(literal, True), cells):
        k = (q - first) % (rows * cols)
        want = content[k] if k < len(content) else "?"
        if got != want:
            return (f"{layout_class(got, True)} in a {layout_kind(field)} where the map has {layout_class(want, True)}",
                    f"row {q // cols + 1}, column {q % cols + 1}: {got!r} where the map has {want!r}")
    return None


def layout_fmw_alarms(maps, out, codec):
    """What the FMW sources' DFLDs show other than the maps as defined: a field's data right of or
    below its map, on another field's data, attribute or literal, a literal longer than its field
    or outside its positions or holding other than the map there (layout_classes of the print
    line's form of the text), trailing blanks on another field, a double-byte literal G'...'
    holding more than its run, a double-byte run of an odd number of bytes, a constant's
    characters lost (its single-byte characters but blanks, and its number of double-byte
    characters, against its literals')."""
    alarms = []
    for group in ("TG", "PG"):
        laid = [layout for layout in maps if layout["group"] == group]
        files = glob.glob(os.path.join(out, "**", f"{group}.FMW"), recursive=True)
        if not laid:
            continue
        if not files:
            alarms.append(f"layout: no FMW source of {group}")
            continue
        with open(files[0], "rb") as file:
            pages = layout_fmw_fields(file.read())
        for layout in laid:
            name, rows, cols = layout["name"], layout["rows"], layout["cols"]
            row_offset = layout["startRow"] - 1 if layout["startRow"] else 0
            col_offset = layout["startCol"] - 1 if layout["startCol"] else 0
            owner, attribute = {}, set()
            for i, field in enumerate(layout["fields"]):
                p = (max(field["row"], 1) - 1) * cols + max(field["column"], 1) - 1
                attribute.add(p)
                for k in range(field["length"]):
                    owner[(p + 1 + k) % (rows * cols)] = i
            dflds = [d for d in pages.get(name, []) if not (d[3] and d[3].startswith("UXR001".encode("cp037")))]
            # A terminal as wide as the map goes on in the map's next row by itself.
            wraps = not layout["print"] and all(c == cols for n, _, c in LAYOUT_TERMINAL_DEVICES if n in layout["devices"])
            # Each constant's pieces: (offset in its field, single-byte characters, double-byte ones).
            taken, found = {}, collections.defaultdict(list)
            for row, column, size, literal, graphic in dflds:
                shown = f"DFLD at POS=({row},{column}) of {size} bytes"
                if literal is not None:
                    shown += f" {literal.decode('cp037', 'replace')!r}"
                    size = len(literal.rstrip(b"\x40"))
                whole = literal
                if graphic and not re.fullmatch(rb"\x0e(?:[^\x0e\x0f]{2})*\x0f", bytes(literal), re.S):
                    alarms.append(f"layout: FMW source: a double-byte literal G'...' holding other than "
                                  f"double-byte characters between one shift-out and one shift-in (map {name}, a "
                                  f"{'print' if layout['print'] else 'terminal'} map: {shown})")
                    break
                if graphic and not layout["print"]:
                    # A terminal's double-byte field: the shift codes of its G'...' literal take no
                    # position of the field.
                    literal = literal.replace(b"\x0e", b"").replace(b"\x0f", b"")
                    size = len(literal.rstrip(b"\x40"))
                r, c = row - row_offset, column - col_offset
                if not 1 <= r <= rows or not 1 <= c <= cols or (not wraps and c + size - 1 > cols) or (
                        (r - 1) * cols + c - 1 + size > rows * cols):
                    where = "below" if r > rows or (r - 1) * cols + c - 1 + size > rows * cols else \
                        "right of" if c + size - 1 > cols else "outside"
                    alarms.append(f"layout: FMW source: a field's data {where} the map (map {name} of {rows} rows "
                                  f"and {cols} columns: {shown})")
                    break
                cells = [(r - 1) * cols + c - 1 + k for k in range(size)]
                clash = next((q for q in cells if q in taken or q in attribute), None)
                if clash is not None:
                    alarms.append(f"layout: FMW source: a field's data on another field's "
                                  f"{'attribute' if clash in attribute else 'data' if taken[clash] else 'literal'} "
                                  f"(map {name}, row {clash // cols + 1}, column {clash % cols + 1}: {shown})")
                    break
                taken.update({q: True for q in cells})
                if literal is None:
                    continue
                blanks = [(r - 1) * cols + c - 1 + k for k in range(size, len(literal))]
                # A printer prints a blank in an attribute position: a blank there is harmless.
                if any(q >= rows * cols or (not wraps and q // cols != r - 1) or q in taken
                       or (q in attribute and not layout["print"]) for q in blanks):
                    alarms.append(f"layout: FMW source: a literal's trailing blanks right of or below the map or on "
                                  f"another field (map {name}: {shown})")
                    break
                taken.update({q: False for q in blanks})  # a later field's data there is on this literal
                if not cells:
                    continue  # blanks only: where no field stands, or its own field's
                i = owner.get(cells[0])
                if i is None or any(owner.get(q % (rows * cols)) != i for q in cells + blanks):
                    alarms.append(f"layout: FMW source: a literal longer than its field or outside its positions "
                                  f"(map {name}: {shown})")
                    break
                misplaced = not (graphic and not layout["print"]) and layout_fmw_misplaced(
                    layout["fields"][i], literal, cells + blanks, rows, cols, codec)
                if misplaced:
                    alarms.append(f"layout: FMW source: {misplaced[0]} (map {name}, {misplaced[1]}: {shown})")
                    break
                # Each run of double-byte characters, its shift codes with it, stays on one row.
                places = cells + blanks
                shift_out = None
                for k, b in enumerate(literal[:len(places)]):
                    if b == 0x0E:
                        shift_out = k
                    elif b == 0x0F and shift_out is not None and places[shift_out] // cols != places[k] // cols:
                        break
                else:
                    shift_out = None
                if shift_out is not None:
                    alarms.append(f"layout: FMW source: a double-byte run across a row's end, its shift-in on the "
                                  f"next row (map {name}, row {places[shift_out] // cols + 1}: {shown})")
                    break
                single, doubles, odd = layout_fmw_text(whole)
                if odd is not None:
                    alarms.append(f"layout: FMW source: a double-byte run of an odd number of bytes (map {name}: {shown})")
                    break
                found[i].append(((cells[0] - layout_field_start(layout["fields"][i], cols)) % (rows * cols),
                                 single, doubles))
            else:
                for i, field in enumerate(layout["fields"]):
                    text = field.get("text", "").replace("\x0e", "").replace("\x0f", "")
                    if "variable" in field or not text.strip():
                        continue
                    single = "".join(c for c in text if c != " " and not layout_double(c, codec))
                    doubles = sum(1 for c in text if layout_double(c, codec))
                    pieces = sorted(found[i])
                    held = ["".join(piece[1] for piece in pieces), sum(piece[2] for piece in pieces)]
                    if held != [single, doubles]:
                        alarms.append(f"layout: FMW source: a constant's characters lost (map {name}, "
                                      f"fields[{i}] {text!r} at row {field['row']}, column {field['column']}: its "
                                      f"literals hold {held[0]!r} and {held[1]} double-byte characters)")
                        break
    return alarms


def layout_declared_twice(out):
    """In the application program's map data (the groups QYZMAP-DATA-<map>-<n>), a name other
    than FILLER that one group declares twice: its second declaration is refused by a compiler as
    a redefinition (the program cannot name either). The alarm, or None."""
    for program in sorted(glob.glob(os.path.join(out, "**", "LAPP.C*"), recursive=True)):
        with open(program, encoding="latin-1") as file:
            group, names = None, set()
            for line in file:
                found = re.match(r"\s*(\d\d)\s+([A-Z0-9-]+)", line[7:72])
                if not found:
                    continue
                level, name = int(found.group(1)), found.group(2)
                if level <= 10:
                    group, names = (name if re.fullmatch(r"QYZMAP-DATA-.+-\d+", name) else None), set()
                elif group and name != "FILLER":
                    if name in names:
                        return f"layout: application program: {name} declared twice in {group}"
                    names.add(name)
    return None


def layout_jobs(arguments, checker):
    """LAYOUT_RUNS_PER_TARGET random definitions on every target family (--layout-runs), the runs
    numbered from --layout-first on: each number seeds its run, so other numbers draw other maps."""
    import random
    jobs = []
    first = arguments.layout_first
    for target in TARGETS:
        for n in range(first, first + (arguments.layout_runs or LAYOUT_RUNS_PER_TARGET)):
            rng = random.Random(f"{target}{n}")
            document, maps, _, refusal, codec, drawn = layout_definition(rng, target)
            shape = f" {refusal['shape']}" if refusal else ""
            table = document["tasks"][0]["control"].get("convTableName", "default")
            jobs.append((arguments.zqngen, checker, f"layout@{target}", json.dumps(document),
                         f"layout {target} #{n} {table}{shape}", lambda copied: None,
                         {"kind": "layout", "target": target, "maps": maps, "refusal": refusal, "codec": codec,
                          "drawn": sorted(drawn)}))
    return jobs


# The changes a refusal's advice names, in each of its alternatives ("give the field column 3 or a
# length of 5": two alternatives of one change each; "a length of 10 and column 128": one of two
# changes): (where, the change, pattern). A field's: its column, its row, its length (an even one: the
# length one less, or 2), its textPosition, its occurrence (its own: the lowest number no other
# field of its variable has), the mixed flag in place of dbcs, its text cut to its first bytes; a map's: its start row and column
# and its size, "at most" taken as a bound of the value the map has. An alternative that names
# none of these ("shorten the text", "or devices that large") is not followed; a refusal none of
# whose alternatives names one names no fix.
LAYOUT_CHANGES = [("field", "column", r"\b(?:a )?column (?:of (?:at most |at least ))?(\d+)"),
                  ("field", "length", r"\b(?:a )?length of (?:at most |at least )?(\d+)|\blength (\d+)"
                                      r"|\bat (?:most|least) (\d+) bytes"),
                  ("field", "even length", r"\ban even length\b"),
                  ("field", "row", r"\brow (\d+)"),
                  ("field", "text bytes", r"\bshorten the text to its first (\d+) bytes"),
                  ("field", "textPosition", r"\b(?:a )?textPosition (?:of (?:at most |at least ))?(\d+)"),
                  ("field", "occurrence", r"\boccurrence (\d+)"),
                  ("field", "own occurrence", r"\bits own occurrence\b"),
                  ("field", "mixed", r"\bflag (?:the field|it) mixed\b"),
                  ("map", "startRow", r"\b(?:a )?startRow (?:of (?:at most )?)?(\d+)"),
                  ("map", "startCol", r"\b(?:a )?startCol (?:of (?:at most )?)?(\d+)"),
                  ("map", "rows", r"\b(\d+) rows\b"),
                  ("map", "cols", r"\b(\d+) columns\b")]
# The words that begin a refusal's advice, after its ": " or "; ".
LAYOUT_ADVICE = r"[:;] ((?:give|flag|move|split|shorten|leave|justify|make|set|use)\b.*)$"
# Refusals followed by the fix they name, at most this many in a row.
LAYOUT_FIX_STEPS = 3
# The keys of a map a refusal may name, for the map shapes and the fixes of a map's size or place.
LAYOUT_MAP_KEYS = ("startRow", "startCol", "rows", "cols")


def layout_refusal_place(first):
    """(member, field index, the rest of the path) a refusal names under a map's fields, or
    (member, None, ".key") for a map's start or size; or None."""
    found = re.search(r"tasks\[1\]\.define\.members\[(\d+)\]\.map\.fields\[(\d+)\]([\w.\[\]]*)", first)
    if found:
        return int(found.group(1)), int(found.group(2)), found.group(3)
    found = re.search(r"tasks\[1\]\.define\.members\[(\d+)\]\.map\.(" + "|".join(LAYOUT_MAP_KEYS) + r")\b", first)
    return (int(found.group(1)), None, "." + found.group(2)) if found else None


def layout_advice(first):
    """The advice of a refusal: its alternatives, each [(where, change, value)] of the changes it
    names together (a value None for "an even length", "its own occurrence", "flag it mixed"),
    empty where an alternative names none."""
    found = None
    for found in re.finditer(r"(?=" + LAYOUT_ADVICE[:-1] + r")", first):
        pass
    if not found:
        return []
    advice = re.search(LAYOUT_ADVICE, first[found.start():]).group(1)

    def named_in(text):
        named = []
        for where, change, pattern in LAYOUT_CHANGES:
            for one in re.finditer(pattern, text):
                value = next((int(g) for g in one.groups() if g is not None), None)
                named.append((one.start(), where, change, value))
        changes = []
        for _, where, change, value in sorted(named):
            if (where, change, value) not in changes:
                changes.append((where, change, value))
        return changes

    # "flag the field mixed, and give it column 78 or a length of 8" and "give each field its own
    # occurrence, ..., and give the field column 38 or a length of 1": the changes before ", and
    # give" go with each alternative after it that names a change of its own.
    common, joined, rest = advice.partition(", and give ")
    if not joined:
        common, rest = "", advice
    shared = named_in(common)
    alternatives = []
    for alternative in re.split(r"[,;]? or ", rest):
        own = named_in(alternative)
        alternatives.append(shared + [c for c in own if c not in shared] if own else own)
    return alternatives


def layout_apply(document, place, changes, codec=None):
    """A copy of the document with an alternative's changes made to the field (or map) the
    refusal names: only the changes of the place's kind (a field's, or a map's). A text is
    shortened to the whole characters of its first bytes in the workstation code page."""
    changed = json.loads(json.dumps(document))
    member = changed["tasks"][1]["define"]["members"][place[0]]["map"]
    for where, change, value in changes:
        if where == "map":
            member[change] = min(member.get(change, value), value)
            continue
        if place[1] is None:
            continue
        field = member["fields"][place[1]]
        if change in ("column", "length", "row", "textPosition"):
            field[change] = value
        elif change == "text bytes":
            kept, size = "", 0
            for character in field.get("text", ""):
                size += len(layout_encoded(character, codec))
                if size > value:
                    break
                kept += character
            field["text"] = kept
        elif change == "even length":
            field["length"] = field.get("length", 0) - 1 if field.get("length", 0) > 1 else 2
        elif change == "mixed":
            field.pop("dbcs", None)
            field["mixed"] = True
        elif "variable" in field and change == "occurrence":
            field["variable"]["occurrence"] = value
        elif "variable" in field and change == "own occurrence":
            name = field["variable"].get("name", "")
            others = [f for k, f in enumerate(member["fields"]) if k != place[1] and "variable" in f
                      and f["variable"].get("name", "") == name]
            taken = {max(f["variable"].get("occurrence", 0), 1) for f in others}
            field["variable"]["occurrence"] = next(n for n in range(1, len(others) + 2) if n not in taken)
    return changed


def layout_maps_of(document, maps):
    """The maps of the run as the document holds them now (after a fix): their fields, start and
    size."""
    members = document["tasks"][1]["define"]["members"]
    return [dict(layout, fields=members[2 + k]["map"]["fields"],
                 **{key: members[2 + k]["map"][key] for key in LAYOUT_MAP_KEYS if key in members[2 + k]["map"]})
            for k, layout in enumerate(maps)]


def layout_shown_maps(maps):
    """The maps as the format module and the print lines show them: a variable without a name is
    a constant of its initial text there (the FMW source keeps it a variable field)."""
    unnamed = lambda field: "variable" in field and not field["variable"].get("name")
    constant = lambda field: {key: value for key, value in field.items() if key != "variable"}
    return [dict(layout, fields=[constant(f) if unnamed(f) else f for f in layout["fields"]]) for layout in maps]


def layout_long_texts(maps, codec):
    """A field taken with a text longer than its field from its textPosition (by its own bytes): a
    constant's, or a variable's initial text, which the format module shows (a variable without a
    name as a constant's text) and would cut at the field's end. The alarms (the first)."""
    for layout in maps:
        for i, field in enumerate(layout["fields"]):
            text = field.get("text", "").replace("\x0e", "").replace("\x0f", "").rstrip()
            if len(layout_encoded(text, codec)) + field.get("textPosition", 0) > field["length"]:
                kind = "a variable's initial" if "variable" in field else "a constant's"
                return [f"layout: took {kind} text longer than its field (map {layout['name']}, fields[{i}] "
                        f"{text!r} of length {field['length']} at row {field['row']}, column {field['column']})"]
    return []


def layout_generated(zqngen, checker, document, maps, target, codec):
    """Generates the document: (status, the first message, alarms of the parts' layout)."""
    with tempfile.TemporaryDirectory(prefix="zqnsweep") as folder:
        said, status = generate_in(zqngen, document, folder)
        alarms = [line for line in said.splitlines() if any(a in line for a in ALARMS)][:1]
        lines = [line for line in said.splitlines() if re.search(r"ZQN\d{4}[SEU]|run\.json: ", line)]
        first = re.sub(r"\S*zqnsweep\w*/", "", (lines or [""])[0])
        if not alarms and status in (0, 4):
            out = os.path.join(folder, "out")
            alarms = layout_long_texts(layout_maps_of(document, maps), codec)
            alarms = alarms or layout_alarms(document, layout_maps_of(document, maps), out, target, codec)
            twice = layout_declared_twice(out)
            cobol = checker and cobol_alarm(checker, document, out)
            alarms += [alarm for alarm in (twice, cobol) if alarm]
        elif not alarms and status not in (0, 2, 4):
            alarms = [f"layout: ended at {status}: {(first or said.strip())[:240]}"]
        return status, first or said.strip(), alarms


def layout_followed(zqngen, checker, document, maps, target, codec, first, info, steps=0):
    """A refusal of a run: it names a field of a map (fields[i]) or a map's start or size, and a
    fix: each alternative of its advice, on its own, is taken in one step: with the alternative's
    changes made, the run is not refused at that field (or map) again, and no refusal names no fix
    (another field's refusal is followed the same way); where it then ends at 0 or 4, its parts
    are checked like any run's. Counts each alternative followed in info["followed"]. Returns the
    alarms."""
    place = layout_refusal_place(first)
    if not place:
        return [f"layout: a refusal that names no field of a map: {first[:240]}"]
    alternatives = [changes for changes in layout_advice(first) if changes]
    if not alternatives:
        return [f"layout: a refusal that names no fix: {first[:240]}"]
    alarms = []
    for changes in alternatives:
        changed = layout_apply(document, place, changes, codec)
        shown = " and ".join(f"{change}{'' if value is None else ' ' + str(value)}" for _, change, value in changes)
        kind = " and ".join(change for _, change, _ in changes)
        info["followed"][kind] = info["followed"].get(kind, 0) + 1
        status, said, found = layout_generated(zqngen, checker, changed, maps, target, codec)
        what = f"fields[{place[1]}]" if place[1] is not None else f"the map's {place[2][1:]}"
        if found:
            alarms += [f"{alarm} (after the fix {shown} of: {first[:200]})" for alarm in found]
        elif status == 2:
            again = layout_refusal_place(said)
            if again and again[:2] == place[:2]:
                alarms.append(f"layout: the fix a refusal names is not taken in one step: {shown} of "
                              f"{what}, then: {said[:240]} (first: {first[:240]})")
            elif again and steps + 1 < LAYOUT_FIX_STEPS:
                alarms += [f"{alarm} (after the fix {shown} of {what})" for alarm in
                           layout_followed(zqngen, checker, changed, maps, target, codec, said, info, steps + 1)]
            elif not again:
                alarms.append(f"layout: a refusal that names no field of a map (after the fix {shown}): {said[:240]}")
    return alarms


def run_layout(job):
    """One run of the layout kind: a run of sound shapes ends at 0 or 4 with every field where
    the map puts it, a run that carries a shape the reader must refuse ends at 2 naming that
    field's place (its JSON path, and the words the refusal must hold; a map shape its map's key,
    before any field of the map); every refusal names a field of a map (or a map's start or size)
    and a fix, and each alternative of the fix is taken in one step (layout_followed)."""
    zqngen, checker, source, text, description, _, info = job
    document = json.loads(text)
    refusal = info.get("refusal")
    drawn = set(info.get("drawn", ()))
    info["followed"] = {}
    status, first, alarms = layout_generated(zqngen, checker, document, info["maps"], info["target"], info["codec"])
    note = None
    if refusal and status in (0, 4):
        alarms = [f"layout: took a {refusal['shape']} shape, which the reader refuses at {refusal['path']}"] + alarms
    elif alarms:
        pass  # an internal error, or a run that ended otherwise
    elif refusal and status == 2:
        if refusal.get("any"):
            named = refusal["path"] in first
        else:
            named = re.search(re.escape(refusal["path"]) + r"(?![\w\[.])", first)
        missing = [" or ".join(word) if isinstance(word, list) else word for word in refusal["words"]
                   if not any(re.search(r"\b" + re.escape(one) + r"(?![\w-])", first)
                              for one in (word if isinstance(word, list) else [word]))]
        place = layout_refusal_place(first)
        map_member = re.search(r"members\[(\d+)\]", refusal["path"]).group(1)
        if not named and not place:
            alarms = [f"layout: a {refusal['shape']} shape refused elsewhere than {refusal['path']}: {first[:240]}"]
        elif not named and refusal["shape"] in ("wide map", "past device") and place[0] == int(map_member):
            # A map that stands on none of its devices: its fields' places there are no fix.
            alarms = [f"layout: a {refusal['shape']} shape refused at a field of the map before its "
                      f"{refusal['key']}: {first[:240]}"]
        elif not named:
            # Another field the run drew at an edge is refused first: followed like any refusal.
            note = "layout: refused: " + first[:200]
        elif missing:
            alarms = [f"layout: a {refusal['shape']} shape refused without naming {missing[0]}: {first[:240]}"]
        else:
            note = f"layout: refused as it must be: {refusal['shape']}"
    elif status == 2:
        note = "layout: refused: " + first[:200]
    if status == 2 and not alarms:
        followed = layout_followed(zqngen, checker, document, info["maps"], info["target"], info["codec"], first, info)
        if followed:
            alarms, note = followed, None
    info["drawn"] = sorted(drawn | {f"fix of a refusal applied ({kind})" for kind in info["followed"]})
    return source, description, status, alarms or None, note


def layout_closing_note(jobs):
    """How many runs drew each shape (the shapes issue 110 added first, marked "new:"), and how
    many alternatives of refusals' advice the runs followed, for the closing note of the layout
    kind."""
    layout = [job[6] for job in jobs if len(job) > 6 and job[6].get("kind") == "layout"]
    if not layout:
        return []
    counts = collections.Counter(shape for info in layout for shape in info.get("drawn", ()))
    followed = collections.Counter()
    for info in layout:
        followed.update(info.get("followed", {}))
    lines = [f"{count:6}  layout runs drew: {shape}" for shape, count in sorted(counts.items()) if not shape.startswith("new: ")]
    lines += [f"{count:6}  layout runs drew the new shape: {shape[5:]}" for shape, count in sorted(counts.items())
              if shape.startswith("new: ")]
    lines += [f"{count:6}  alternatives followed: {kind}" for kind, count in sorted(followed.items())]
    lines.append(f"{sum(followed.values()):6}  alternatives of refusals' advice followed, each on its own, "
                 f"in {len(layout)} layout runs")
    return lines


def group_of(alarm):
    """The message without the names the mutation put into it."""
    text = re.sub(r"( part) \(.*\)$", r"\1", alarm)  # the shift-code check's part, line and bytes
    # The layout kind's fixes followed before an alarm, and the refusal they came from.
    text = re.sub(r" \(after the fix .*$", "", text, flags=re.S)
    if text.startswith("layout: "):
        # The layout kind's map, row and contents, the texts and places its refusals name.
        text = re.sub(r" \(map .*\)$", "", text)
        text = re.sub(r'"[^"]*"', '"..."', text)
        text = re.sub(r"\[\d+\]", "[N]", text)
        text = re.sub(r"\b\d+\b", "N", text)[:150]
    text = re.sub(r"\bline \d+", "line N", text)
    text = re.sub(r"\b(?!ZQN)[A-Z][A-Z0-9#@$-]{1,}\b", "X", text)
    return re.sub(r"\d{3,}", "N", text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--zqngen", default=os.path.join(ROOT, "build/default/bin/zqngen"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", help="only definitions whose file name holds this")
    parser.add_argument("--match", action="append",
                        help="only mutations whose description starts with this (\"dataType\", \"bytes\", ...); repeatable")
    parser.add_argument("--show", type=int, default=3, help="runs shown per group")
    parser.add_argument("--per-file", type=int, default=800,
                        help="at most this many mutations of one definition, evenly spread over its list")
    parser.add_argument("--texts-lead-bytes", action="store_true",
                        help="texts kind: give a double-byte table's lead bytes as leadByteRanges instead of leaving them out")
    parser.add_argument("--tree-runs", type=int, help="trees kind: runs on every target (default 3000)")
    parser.add_argument("--tree-first", type=int, default=0,
                        help="trees kind: the number of each target's first run (the runs' seeds go on from it)")
    parser.add_argument("--layout-runs", type=int, default=0,
                        help=f"layout kind: runs per target family (default {LAYOUT_RUNS_PER_TARGET})")
    parser.add_argument("--layout-first", type=int, default=0,
                        help="layout kind: the number of each target family's first run (the runs' seeds go on from it)")
    parser.add_argument("--cobc", action="store_true",
                        help="also run the GnuCOBOL check on every program (but RXMDS's) a run ending at 0 or 4 writes")
    arguments = parser.parse_args()
    if arguments.texts_lead_bytes:
        TEXTS_LEAD_BYTES.append(True)
    checker = None
    if arguments.cobc:
        checker = os.path.join(os.path.dirname(os.path.abspath(arguments.zqngen)), "zqncobolcheck")
        if not os.access(checker, os.X_OK):
            parser.error(f"{checker} is not built (cmake --build --preset default)")

    sources = sorted(glob.glob(os.path.join(ROOT, "tests/e2e/*.json")) + glob.glob(os.path.join(ROOT, "examples/*.json")))
    if arguments.only:
        sources = [s for s in sources if arguments.only in os.path.basename(s)]
    jobs = []
    for source in sources:
        with open(source) as file:
            text = file.read()
        name = os.path.relpath(source, ROOT)
        document = json.loads(text)
        every = list(mutations(document)) + list(request_mutations(document)) + list(statement_mutations(document))
        made = [(description, change) for description, change in every
                if not arguments.match or any(description.startswith(m) for m in arguments.match)]
        step = max(1, -(-len(made) // arguments.per_file))
        jobs.extend((arguments.zqngen, checker, name, text, description, change) for description, change in made[::step])
    if not arguments.match or any("inside".startswith(m) or m.startswith("inside") for m in arguments.match):
        jobs.extend(job for job in inside_jobs(arguments, checker, sources)
                    if not arguments.match or any(job[4].startswith(m) for m in arguments.match))
    if not arguments.match or any(m.startswith("texts") for m in arguments.match):
        jobs.extend(job for job in texts_jobs(arguments, checker, sources)
                    if not arguments.match or any(job[4].startswith(m) for m in arguments.match))
    if not arguments.match or any(m.startswith("layout") for m in arguments.match):
        jobs.extend(job for job in layout_jobs(arguments, checker)
                    if not arguments.match or any(job[4].startswith(m) for m in arguments.match))
    if not arguments.match or any(m.startswith("trees") for m in arguments.match):
        jobs.extend(job for job in statement_tree_sweep.tree_jobs(arguments, checker, TARGETS)
                    if not arguments.match or any(job[4].startswith(m) for m in arguments.match))

    groups, notes, outcomes = collections.defaultdict(list), collections.defaultdict(list), collections.Counter()
    alarmed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(arguments.jobs, 4)) as pool:
        results = list(pool.map(run, jobs))
        # A texts run that alarms is set beside its definition under the table alone: where that
        # alarms too, the alarm is the table's, listed as such.
        alone = {}
        for job, (_, _, _, alarm, _) in zip(jobs, results):
            info = job[6] if len(job) > 6 else None
            if alarm and info and info.get("kind") == "texts":
                alone.setdefault((job[2], info["target"], info["table"]), (
                    job[0], job[1], job[2], job[3], f"texts baseline {info['table'] or 'default'}",
                    on_table(info["table"]), dict(info, value="", paths=[], containers=[], record="baseline", refused=False, taken=False,
                                                  field=info["table"] or "default", place="baseline")))
        baselines = dict(zip(alone, pool.map(run, list(alone.values()))))
    for job, (source, description, status, alarm, note) in zip(jobs, results):
        outcomes[status] += 1
        info = job[6] if len(job) > 6 else None
        if alarm and info and info.get("kind") == "texts":
            _, _, baseline_status, baseline, _ = baselines[(job[2], info["target"], info["table"])]
            if baseline_status == 2:
                # The definition itself does not stand under the table (a character set whose
                # double-byte blank the table's code page lacks): the run tries nothing.
                alarm, note = None, "the definition alone is refused under the table"
            elif baseline:
                alarm = [f"under the table alone: {a}" for a in baseline]
        alarmed += bool(alarm)
        for one in ([alarm] if isinstance(alarm, str) else alarm or []):
            groups[group_of(one)].append((source, description, status, one))
        if not alarm and note is not None:
            notes[group_of(note)].append((source, description, status, note))

    for group, runs in sorted(notes.items(), key=lambda item: -len(item[1])):
        print(f"{len(runs):5}  note: {group}")
        if ": refused: " in group:
            continue  # what the texts kind's refusals say: the group shows it
        for source, description, status, note in runs[:arguments.show]:
            print(f"         {source}: {description} (exit {status})\n           {note.strip()[:300]}")
    print("outcomes: " + ", ".join(f"{count} at {status}" for status, count in sorted(outcomes.items())))

    for group, runs in sorted(groups.items(), key=lambda item: -len(item[1])):
        print(f"{len(runs):5}  {group}")
        for source, description, status, alarm in runs[:arguments.show]:
            print(f"         {source}: {description} (exit {status})\n           {alarm.strip()}")
    for line in layout_closing_note(jobs) + statement_tree_sweep.trees_closing_note(jobs):
        print(line)
    print(f"{len(jobs)} mutated definitions, {alarmed} runs reached an internal error, internal check, crash or "
          f"sanitizer report{', or wrote a program GnuCOBOL rejects' if checker else ''}, in {len(groups)} groups")
    return 1 if alarmed else 0


if __name__ == "__main__":
    sys.exit(main())
