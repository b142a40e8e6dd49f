#!/usr/bin/env python3
"""Writes a run definition of a chosen size, for timing the generator (scripts/bench.sh).

    gen_scaled_definition.py [--rows R] [--target SYSTEM] [--no-process-option] N [OUTPUT.json]
    gen_scaled_definition.py --map-fields [--target SYSTEM] N [OUTPUT.json]
    gen_scaled_definition.py --sql-word [--target SYSTEM] N [OUTPUT.json]
    gen_scaled_definition.py --pairs-apart|--pairs-together N [OUTPUT.json]

The definition has N records of about 20 items, N processes of 16 statements (one statement of
every kind, operands of every kind), N/4 files, N/4 tables, N/4 statement groups, N/10 maps in
one map group, N/2 global items, a PSB and one application that names them, then a GenAppl
request. Item names repeat across records, some items carry the name of a record or process
(so the naming pass gives aliases), and members arrive in name order, as they would from a
library listing. The same N always gives the same file.

--rows R gives every table R rows in place of its few (a table-heavy definition); --target names
the target system of the Control request (HXABATCH when left out). --no-process-option leaves
the processOption statement out of every process, so that the reader warns of each process whose
I/O never runs.

--pairs-apart and --pairs-together write the batch example (examples/batch_application.json) with
N working-storage records of one item and N processes that move to it, which its application
names: with --pairs-apart each record and its process come in a Define request of their own, the
example's other members in one before them and the application in one after them, as a workbench
sends a member at a time; with --pairs-together all of them come in one Define request.

--map-fields writes a map-heavy definition instead: one print map of N one-byte variables, each
of its own name, and a GenMapGroup request for its group. --sql-word writes the definition of 64
whose first SQL process compares a column with a literal of N characters, a word that the
program's lines must continue over N / 60 lines.
"""
import json
import sys

DATA_TYPES = ["BIN", "CHA", "DBCS", "HEX", "MIX", "NUM", "NUMC", "PACK", "PACF"]
# Lengths that suit each data type (DBCS takes an even number of bytes).
TYPE_BYTES = {"BIN": 4, "CHA": 10, "DBCS": 8, "HEX": 4, "MIX": 12, "NUM": 7, "NUMC": 5, "PACK": 5, "PACF": 4}
# Names that many records use for their own items.
SHARED_ITEM_NAMES = ["AMOUNT", "STATE", "DESCR", "COUNTER", "FLAGS"]
# The shared names that statements compute or subscript with: AMOUNT takes the numeric types in
# turn, COUNTER, a subscript, is binary.
NUMERIC_ITEM_NAMES = {"AMOUNT", "COUNTER"}
# The kinds of record, in turn; the kinds with a file take the file of their index.
RECORD_KINDS = ["INDEXED", "SERIAL", "WORKSTOR", "RELATIVE", "REDEFREC", "SQLROW", "HDBSEG", "ALTSPEC"]
FILE_TYPE_OF = {"INDEXED": "KIDX", "SERIAL": "BSEQ", "RELATIVE": "KIDX-RTS"}
# The types of AMOUNT, which the arithmetic statements compute with: the numeric ones, in turn.
NUMERIC_TYPE_INDEXES = [DATA_TYPES.index(t) for t in ("BIN", "NUM", "NUMC", "PACK", "PACF")]


def record_name(i):
    return "R%05d" % i


def process_name(i):
    return "P%05d" % i


def group_name(i):
    return "S%05d" % i


def table_name(i):
    return "T%05d" % i


def map_name(i):
    return "M%05d" % i


def item_name(i):
    return "G%05d" % i


def file_name(i):
    return "F%05d" % i


class Scale:
    def __init__(self, n, rows=None):
        self.n = n
        self.rows = rows
        self.records = n
        self.processes = n
        self.files = max(1, n // 4)
        self.tables = max(1, n // 4)
        self.groups = max(1, n // 4)
        self.maps = max(1, n // 10)
        self.items = max(1, n // 2)

    def kind(self, r):
        return RECORD_KINDS[r % len(RECORD_KINDS)]

    def file_of(self, r):
        # Records of one kind share the files of that kind, each file one organisation.
        kind = self.kind(r)
        if kind == "ALTSPEC":
            kind = "INDEXED"
            r -= 7
        slot = list(FILE_TYPE_OF).index(kind)
        per_kind = max(1, self.files // len(FILE_TYPE_OF))
        return file_name(slot * per_kind + (r // len(RECORD_KINDS)) % per_kind)


def defined_item(name, type_index, level=3, occurs=None, sql=None):
    data_type = DATA_TYPES[type_index % len(DATA_TYPES)]
    item = {"name": name, "level": level, "bytes": TYPE_BYTES[data_type], "dataType": data_type}
    if data_type in ("NUM", "PACK", "PACF") and type_index % 2:
        item["decimals"] = 2
    if data_type in ("PACK", "PACF") and type_index % 3 == 0:
        item["evenSql"] = True
    if type_index % 4 == 0:
        item["description"] = "Item %s" % name
    if occurs:
        item["occurs"] = occurs
    if sql:
        item["sqlColumn"] = sql
    return item


def record_items(scale, r, seed=None):
    """About 20 items: a key, named global items, shared and own names, a group with
    occurring members, and an item that takes the name of another member. The items' types
    and global items follow `seed` (r when not given): a record with the seed of another has
    that record's length. AMOUNT is numeric and COUNTER binary, since statements compute with
    AMOUNT and subscript with COUNTER."""
    seed = r if seed is None else seed
    key = {"name": "K%05d" % r, "level": 3, "bytes": 8, "dataType": "CHA"}
    items = [key]
    for k in range(3):
        items.append({"name": item_name((seed * 3 + k) % scale.items), "level": 3})
    for k, shared in enumerate(SHARED_ITEM_NAMES):
        if shared == "AMOUNT":
            type_index = NUMERIC_TYPE_INDEXES[seed % len(NUMERIC_TYPE_INDEXES)]
        else:
            type_index = 0 if shared in NUMERIC_ITEM_NAMES else seed + k
        items.append(defined_item(shared, type_index))
    # An item of an SQL row record holds one column: only the other records have an occurring member.
    occurs = None if scale.kind(r) == "SQLROW" else 3
    members = [defined_item("E%05d%02d" % (r, k), seed + k, level=5, occurs=occurs if k == 1 else None) for k in range(4)]
    # The group item spans its members, which redefine it.
    group_bytes = sum(member["bytes"] * member.get("occurs", 1) for member in members)
    items.append({"name": "GRP%05d" % r, "level": 3, "bytes": group_bytes, "dataType": "CHA"})
    items.extend(members)
    for k in range(5):
        items.append(defined_item("I%05d%02d" % (r, k), seed * 7 + k))
    # A local item with a member's name: the naming pass must give it an alias.
    if r % 4 == 0 and seed == r:
        other = process_name((r + 1) % scale.processes) if r % 8 else record_name((r + 1) % scale.records)
        items.append(defined_item(other, r))
    items.append({"name": "*", "level": 3, "bytes": 2, "dataType": "CHA"})
    return items


def record_member(scale, r):
    kind = scale.kind(r)
    record = {"name": record_name(r), "date": "2026-01-01", "time": "08.00.00"}
    if kind == "ALTSPEC":
        base = r - 7  # the INDEXED record of this round
        record.update({"recordType": "INDEXED", "altSpecRecordName": record_name(base),
                       "fileName": scale.file_of(r), "keyItemName": "K%05d" % base})
        return {"record": record}
    record["recordType"] = kind
    # A redefining record takes the layout of the record it redefines: a longer one would not fit.
    record["items"] = record_items(scale, r, seed=r - 2 if kind == "REDEFREC" else None)
    if kind in FILE_TYPE_OF:
        record["fileName"] = scale.file_of(r)
    if kind == "INDEXED":
        record["keyItemName"] = "K%05d" % r
        record["prolog"] = ["Indexed record %d" % r, "second line"]
    if kind == "REDEFREC":
        record["redefineRecordName"] = record_name(r - 2)  # the WORKSTOR record of this round
    if kind == "SQLROW":
        record["sqlTables"] = [{"name": "TAB%05d" % r}, {"name": ":HOSTV%d" % r, "hostVariable": True}]
        for k, item in enumerate(record["items"]):
            if "dataType" in item and item["name"] != "*":
                code = 452 + 4 * (k % 3)
                # A number cannot stand in a variable-length column (456): it takes the fixed one.
                if code == 456 and item["dataType"] not in ("CHA", "DBCS", "MIX", "HEX"):
                    code = 460
                item["sqlColumn"] = {"code": code, "name": "COL%02d" % k}
        # The item that holds the name of the record's second table.
        record["items"].append({"name": "HOSTV%d" % r, "level": 3, "bytes": 18, "dataType": "CHA"})
    if kind == "WORKSTOR":
        record["level77Items"] = True
        record["items"].append({"name": "L%05d" % r, "level": 77, "bytes": 4, "dataType": "BIN"})
        record["defaultScope"] = True
    return {"record": record}


def statements(scale, p, record):
    """One statement of every kind, with every kind of operand."""
    rec = record_name(record)
    amount = {"dot": [rec, "AMOUNT"]}
    key = {"dot": [rec, "K%05d" % record]}
    table = table_name(p % scale.tables)
    # The occurring item of the record, or on an SQL row record (whose items do not occur) that of
    # the working-storage record three before it.
    array = record - 3 if scale.kind(record) == "SQLROW" else record
    elements = {"dot": [record_name(array), "E%05d01" % array]}
    occurring = {"subscript": [elements, 2]}
    cond = {"condition": [amount, ">", -1]}
    return [
        {"assign": {"target": amount, "source": {"add": [{"mul": [amount, 2]},
                                                         {"div": [{"paren": {"minus": [amount, 1]}}, "12.50"]}]},
                    "rounded": True, "line": 1}},
        {"move": {"source": "'ABC'", "target": key, "line": 2}},
        {"movea": {"source": occurring, "target": {"subscript": [elements, "COUNTER"]},
                   "count": 2, "line": 3}},
        {"if": {"condition": {"and": [cond, {"paren": {"or": [{"condition": [key, "IS", "BLANKS"]},
                                                                {"condition": [key, "IN", elements]}]}}]},
                "then": [{"branch": {"target": group_name(p % scale.groups), "line": 5}}],
                "else": [{"semicolon": {"line": 7}}],
                "line": 4, "elseLine": 6, "endKeywordLine": 8}},
        {"while": {"condition": {"paren": {"condition": [amount, "NE", 0]}},
                   "body": [{"assign": {"target": amount, "source": {"unaryMinus": amount}, "line": 10}}],
                   "line": 9, "endKeywordLine": 11}},
        {"call": {"name": "SUBPGM", "arguments": [rec, {"unaryPlus": 3}, key],
                  "options": ["NOMAPS"], "line": 12}},
        {"find": {"value": key, "table": table, "column": None, "ifTrue": group_name(p % scale.groups), "ifFalse": None,
                  "line": 13}},
        {"retr": {"value": key, "table": table, "searchColumn": None, "target": key,
                  "resultColumn": None, "line": 14}},
        {"set": {"operand": rec, "states": ["EMPTY"], "line": 15}},
        {"test": {"operand": amount, "keyword": "NUMERIC", "ifTrue": group_name(p % scale.groups), "ifFalse": "QYZRTN",
                  "line": 16}},
        {"processOption": {"line": 17}},
        {"semicolon": {"line": 18}},
        {"branch": {"target": group_name(p % scale.groups), "line": 19}},
        {"dxfr": {"application": "OTHERAPP", "record": rec, "option": False, "line": 20}},
        {"xfer": {"transaction": "'TRAN'", "record": rec, "map": None, "option": True, "line": 21}},
        {"perform": {"name": {"token": {"text": process_name((p + 1) % scale.processes), "class": "name"}},
                     "line": 22, "endLine": 22}},
    ]


PROCESS_OPTIONS = ["INQUIRY", "SCAN", "ADD", "UPDATE", "REPLACE", "DELETE", "SCANBACK", "SETINQ",
                   "SETUPD", "EXECUTE", "SQLEXEC", "CLOSE"]


def process_member(scale, p):
    record = p % scale.records
    kind = scale.kind(record)
    option = PROCESS_OPTIONS[p % len(PROCESS_OPTIONS)]
    process = {"name": process_name(p), "date": "2026-01-01", "time": "08.00.00",
               "description": "Process %d" % p,
               "text": ["LINE %d;" % k for k in range(1, 23)],
               "afterText": "SET %s EMPTY;" % record_name(record),
               "statements": statements(scale, p, record - 7 if kind == "ALTSPEC" else record)}
    if option == "EXECUTE":
        process["procOption"] = option
    elif kind == "SQLROW" or option == "SQLEXEC":
        sql_record = record if kind == "SQLROW" else (record // 8) * 8 + 5
        process["procOption"] = "SQLEXEC" if option == "SQLEXEC" else "INQUIRY"
        process["procObjectName"] = record_name(sql_record % scale.records)
        process["sqlClauses"] = [{"type": "SELECT", "text": "COL00, COL01"},
                                 {"type": "INTO", "text": ":AMOUNT, :K%05d" % sql_record},
                                 {"type": "FROM", "text": "TAB%05d" % sql_record},
                                 {"type": "WHERE", "text": "WHERE COL00 = :K%05d" % sql_record}]
        process["sqlOptions"] = {"sqlExecModel": 1, "updateProcessName": process_name((p + 1) % scale.processes),
                                 "hasSqlSingleRow": True}
    elif kind == "HDBSEG":
        process["procOption"] = "SCAN"
        process["procObjectName"] = record_name(record)
        process["dbReference"] = {"dbName": "1" if p % 2 else "DB00001", "psbName": "PSB00001",
                                  "isScanParent": p % 3 == 0}
        process["ssas"] = [
            {"segmentName": record_name(6), "commandCodes": "D",
             "fieldName": "K%05d" % record, "relOp": "EQ", "boolOp": "AND", "valueText": "K%05d" % record},
            {"continuation": True, "fieldName": "AMOUNT", "relOp": "GE", "valueText": "AMOUNT(1)"},
            {"segmentName": record_name(record)}]
    else:
        # Serial and relative records without a key are read in sequence: a keyed option on them
        # ends the run.
        keyed = option in ("INQUIRY", "UPDATE", "SCANBACK", "SETINQ", "SETUPD") or (kind == "RELATIVE" and option == "ADD")
        process["procOption"] = "SCAN" if kind in ("SERIAL", "RELATIVE") and keyed else option
        process["procObjectName"] = record_name(record)
    if p % 5 == 0:
        process["procOption"] = "DISPLAY" if p % 10 else "CONVERSE"
        process["procObjectName"] = map_name(p // 10 % scale.maps)
        process.pop("sqlClauses", None)
        process.pop("sqlOptions", None)
        process.pop("dbReference", None)
        process.pop("ssas", None)
    if p % 3 == 0:
        process["errorRoutineName"] = group_name(p % scale.groups) if p % 2 else process_name(
            (p + 2) % scale.processes)
    return {"process": process}


def statement_group(scale, g):
    record = (g * 4) % scale.records
    return {"stmtGroup": {"name": group_name(g), "date": "2026-01-01", "time": "08.00.00",
                          "description": "Group %d" % g,
                          "text": ["LINE %d;" % k for k in range(1, 4)],
                          "statements": [
                              {"assign": {"target": {"dot": [record_name(record), "AMOUNT"]}, "source": 0,
                                          "line": 1}},
                              {"perform": {"name": process_name(g % scale.processes), "line": 2}},
                              {"semicolon": {"line": 3}}]}}


TABLE_TYPES = ["UNSPECIFIED", "MATCHVALID", "MATCHINVALID", "RANGEMATCH", "MESSAGE"]


def table_member(scale, t):
    table_type = TABLE_TYPES[t % len(TABLE_TYPES)]
    if table_type == "MESSAGE":
        columns = [{"name": "MSGNO", "level": 3, "bytes": 4, "dataType": "NUM"},
                   {"name": "MSGTEXT", "level": 3, "bytes": 40, "dataType": "CHA"}]
        rows = [["%04d" % (k % 10000), "Message %d" % k] for k in range(1, (scale.rows or 5) + 1)]
    else:
        columns = [{"name": "COL1", "level": 3, "bytes": 4, "dataType": "CHA"},
                   {"name": "COL2", "level": 3, "bytes": 5, "dataType": "PACK", "decimals": 2},
                   {"name": item_name(t % scale.items), "level": 3}]
        # A DBCS column holds double-byte characters only: its values are left empty.
        dbcs = DATA_TYPES[(t % scale.items) % len(DATA_TYPES)] == "DBCS"
        third, last = ("", "") if dbcs else ("7", "9")
        rows = [["A%03d" % k, "%d.50" % k, third] for k in range(8)] if scale.rows is None else [
            ["A%03d" % (k % 1000), "%d.50" % (k % 1000), third] for k in range(scale.rows - 1)]
        rows.append("Z999\t9.99\t" + last)
    table = {"name": table_name(t), "date": "2026-01-01", "time": "08.00.00", "tableType": table_type,
             "columns": columns, "rows": rows, "usedByAppl": True, "prolog": "Table %d" % t,
             "foldContents": t % 2 == 1}
    if t % 3 == 0:
        table["options"] = {"single": True, "resident": t % 2 == 0}
    return {"table": table}


def map_member(scale, m):
    fields = [{"row": 1, "column": 1, "length": 9, "text": "Map %d:" % m, "protected": True,
               "colour": "TURQUOISE", "highlight": "REVERSE"}]
    for k in range(12):
        fields.append({"row": 2 + k, "column": 1, "length": 10, "text": "Field %d" % k, "protected": True,
                       "intensity": "BRIGHT"})
        variable = {"name": "V%05d%02d" % (m, k // 2), "occurrence": 1 + k % 2, "description": "Variable"}
        if k % 3 == 0:
            variable["generalEdits"] = {"required": True, "justification": "R", "fillChar": "0",
                                        "msgRequired": 12, "editRoutine": table_name(m % scale.tables)}
            variable["editType"] = 3
        field = {"row": 2 + k, "column": 12, "length": 6, "variable": variable, "modified": k % 2 == 0}
        if k % 4 == 1:
            field["numericData"] = True
            variable["numericEdits"] = {"minValue": "1", "maxValue": "999999", "sign": "L"}
            variable["decimals"] = 2
        fields.append(field)
    fields.append({"row": 24, "column": 1, "length": 79, "variable": {"name": "QYZMSG"}})
    return {"map": {"name": map_name(m), "date": "2026-01-01", "time": "08.00.00", "group": "GRP001",
                    "headerByte": m % 2, "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
                    "helpKey": 1, "keys": [3, 12], "devices": ["6812-2", "PRINTER"],
                    "fields": fields}}


def psb_member(scale):
    # The first segment record is the root, every other one its child. The second PCB is the
    # express PCB through which a message program on QDBVS sends the messages of an error that
    # ends it.
    hdb = [r for r in range(scale.records) if scale.kind(r) == "HDBSEG"]
    entries = [{"pcbType": "TP"}, {"pcbType": "TP"},
               {"pcbType": "DB", "dbName": "DB00001", "segment": record_name(hdb[0])}]
    for r in hdb[1:]:
        entries.append({"segment": record_name(r), "parent": record_name(hdb[0]), "indexKey": "K%05d" % r})
    entries.append({"pcbType": "LSQF", "dbName": "LSQF0001"})
    return {"psb": {"name": "PSB00001", "date": "2026-01-01", "time": "08.00.00", "entries": entries}}


def application(scale):
    main = [{"name": process_name(p), "text": "", "statements": []} for p in range(0, scale.processes, 16)]
    return {"application": {
        "name": "SCALEAPP", "date": "2026-01-01", "time": "08.00.00", "appType": "MAINBATCH",
        "workStorName": record_name(2), "mapGroupName": "GRP001", "firstMapName": map_name(0),
        "psbName": "PSB00001", "prolog": ["Scaled application."], "helpKey": 1, "bypassKeys": [3, 15],
        "mainProcesses": main,
        # The ITEM parameter is named by no record: a called program names it unqualified.
        "callParameters": [{"kind": "RECORD", "name": record_name(1)}, {"kind": "ITEM", "name": "PARMITEM"}],
        "additionalMembers": [{"kind": "TABLE", "name": table_name(t)} for t in range(scale.tables)]
        # Every third record, and every SQL row record: a program declares an SQL row record only
        # as a process's object or an additional member, and the statements use each of them.
        + [{"kind": "RECORD", "name": record_name(r)} for r in range(scale.records)
           if r % 3 == 0 or scale.kind(r) == "SQLROW"],
        "tableOptions": [{"table": table_name(t), "keepAfterUse": t % 2 == 0} for t in range(scale.tables)]}}


def item_member(scale, i):
    data_type = DATA_TYPES[i % len(DATA_TYPES)]
    item = {"name": item_name(i), "bytes": TYPE_BYTES[data_type], "dataType": data_type,
            "description": "Global item %d" % i}
    if data_type in ("NUM", "PACK"):
        item["decimals"] = 1
    if data_type == "PACK" and i % 2:
        item["evenSql"] = True
    return {"item": item}


def control(scale, target):
    # On RXMDS a file's system name stands in its SELECT as a COBOL word, so it holds no period,
    # and in a field of 10 bytes.
    system_name = "DATAF%05d" if target == "RXMDS" else "DATA.F%05d"
    files = []
    for slot, (kind, file_type) in enumerate(FILE_TYPE_OF.items()):
        per_kind = max(1, scale.files // len(FILE_TYPE_OF))
        for k in range(per_kind):
            files.append({"name": file_name(slot * per_kind + k), "fileType": file_type,
                          "systemName": system_name % (slot * per_kind + k), "dupKeyCheck": k % 2 == 0})
    files.append({"name": "LSQF0001", "fileType": "LSQF", "pcbNumber": 4,
                  "systemName": "LSQF-DATA" if target == "RXMDS" else "LSQF.DATA"})
    return {"control": {
        "targSys": target, "language": "ENU", "genOut": "out", "mbrName": "SCALEAPP",
        "reservedWordsFileName": "ZQNRES.WRD", "commentLvl": "INFO", "decimalPoint": ".",
        "thousandMark": ",", "currencySign": "$", "charSqlHostVar": ":",
        "symbolicParameters": [{"name": "QYZENV", "value": target.replace("/", "")}],
        "files": files}}


def definition(n, rows=None, target="HXABATCH"):
    scale = Scale(n, rows)
    members = [item_member(scale, i) for i in range(scale.items)]
    members += [record_member(scale, r) for r in range(scale.records)]
    members += [table_member(scale, t) for t in range(scale.tables)]
    members += [statement_group(scale, g) for g in range(scale.groups)]
    members += [process_member(scale, p) for p in range(scale.processes)]
    members += [map_member(scale, m) for m in range(scale.maps)]
    members.append({"mapGroup": {"name": "GRP001", "date": "2026-01-01", "time": "08.00.00",
                                 "areas": [{"device": "6812-2", "startRow": 1, "startCol": 1, "rows": 24,
                                            "cols": 80},
                                           {"device": "PRINTER", "startRow": 1, "startCol": 1, "rows": 60,
                                            "cols": 132}]}})
    members.append(psb_member(scale))
    members.append({"item": {"name": "PARMITEM", "bytes": 8, "dataType": "CHA",
                             "description": "Parameter item"}})
    members.append(application(scale))
    return {"trace": False,
            "tasks": [control(scale, target), {"define": {"members": members}}, {"genAppl": "SCALEAPP"}]}


# The map-heavy definition: a print map on the PRINTER (255 rows of 132 columns), its N fields
# one behind the other, 66 to a row.
def map_fields_definition(n, target="HXABATCH"):
    columns = 132
    fields = []
    for k in range(n):
        row, column = 1 + (2 * k) // columns, 1 + (2 * k) % columns
        fields.append({"row": row, "column": column, "length": 1,
                       "variable": {"name": "V%06d" % k, "description": "Variable"}})
    rows = 1 + (2 * n) // columns
    scale = Scale(8, None)
    return {"trace": False,
            "tasks": [control(scale, target),
                      {"define": {"members": [
                          {"map": {"name": "MFIELDS", "date": "2026-01-01", "time": "08.00.00", "group": "GRPMAP",
                                   "rows": rows, "cols": columns, "startRow": 1, "startCol": 1,
                                   "devices": ["PRINTER"], "fields": fields}},
                          {"mapGroup": {"name": "GRPMAP", "date": "2026-01-01", "time": "08.00.00"}}]}},
                      {"genMapGroup": "GRPMAP"}]}


# The definition of 64 with a literal of n characters in the WHERE clause of its first SQL process.
def sql_word_definition(n, target="HXABATCH"):
    result = definition(64, None, target)
    for member in result["tasks"][1]["define"]["members"]:
        clauses = member.get("process", {}).get("sqlClauses")
        if clauses:
            for clause in clauses:
                if clause["type"] == "WHERE":
                    clause["text"] += " AND COL01 = '" + "X" * n + "'"
            return result
    raise ValueError("the definition has no SQL process")


def pairs_definition(n, apart):
    """The batch example with n more working-storage records and processes (--pairs-apart, --pairs-together)."""
    import pathlib
    example = pathlib.Path(__file__).resolve().parent.parent / "examples" / "batch_application.json"
    result = json.loads(example.read_text(encoding="utf-8"))
    members = result["tasks"][1]["define"]["members"]
    application = next(m for m in members if "application" in m)
    others = [m for m in members if "application" not in m]
    pairs = []
    for i in range(n):
        record = {"record": {"name": f"WS{i:05d}", "recordType": "WORKSTOR",
                             "items": [{"name": f"IT{i:05d}", "level": 3, "bytes": 4, "dataType": "CHA"}]}}
        process = {"process": {"name": f"PR{i:05d}", "procOption": "EXECUTE", "text": f"IT{i:05d} = 'A';",
                               "statements": [{"assign": {"target": f"IT{i:05d}", "source": "'A'", "moveForm": True,
                                                          "line": 1}}]}}
        pairs.append([record, process])
        application["application"].setdefault("additionalMembers", []).append({"kind": "RECORD", "name": f"WS{i:05d}"})
    if apart:
        defines = [others] + pairs + [[application]]
    else:
        defines = [others + [m for pair in pairs for m in pair] + [application]]
    result["tasks"] = result["tasks"][:1] + [{"define": {"members": d}} for d in defines] + result["tasks"][2:3]
    return result


def without_process_options(result):
    """Leaves the processOption statement out of every process of the definition."""
    for task in result["tasks"]:
        for member in task.get("define", {}).get("members", []):
            process = member.get("process")
            if process and process.get("statements"):
                process["statements"] = [s for s in process["statements"] if "processOption" not in s]


USAGE = ("usage: gen_scaled_definition.py [--rows R] [--target SYSTEM] [--no-process-option] N [OUTPUT.json]"
         "   (N >= 8, R >= 1)\n"
         "       gen_scaled_definition.py --map-fields|--sql-word [--target SYSTEM] N [OUTPUT.json]\n"
         "       gen_scaled_definition.py --pairs-apart|--pairs-together N [OUTPUT.json]\n")


# The kinds of definition other than the scaled one.
KINDS = ("--map-fields", "--sql-word", "--pairs-apart", "--pairs-together")


def main(argv):
    args = argv[1:]
    options = {}
    kind = None
    no_process_option = False
    while args and (args[0] == "--no-process-option"
                    or args[0] in KINDS and kind is None
                    or len(args) >= 2 and args[0] in ("--rows", "--target") and args[0] not in options):
        if args[0] == "--no-process-option":
            no_process_option = True
            args = args[1:]
            continue
        if args[0] in KINDS:
            kind = args[0]
            args = args[1:]
            continue
        options[args[0]] = args[1]
        args = args[2:]
    rows = options.get("--rows")
    if (len(args) not in (1, 2) or not args[0].isdigit() or int(args[0]) < 8
            or (rows is not None and (not rows.isdigit() or int(rows) < 1 or kind is not None))
            or (no_process_option and kind is not None)):
        sys.stderr.write(USAGE)
        return 2
    target = options.get("--target", "HXABATCH")
    if kind == "--map-fields":
        result = map_fields_definition(int(args[0]), target)
    elif kind == "--sql-word":
        result = sql_word_definition(int(args[0]), target)
    elif kind in ("--pairs-apart", "--pairs-together"):
        result = pairs_definition(int(args[0]), kind == "--pairs-apart")
    else:
        result = definition(int(args[0]), None if rows is None else int(rows), target)
        if no_process_option:
            without_process_options(result)
    text = json.dumps(result, indent=1)
    if len(args) == 2:
        with open(args[1], "w", encoding="utf-8") as out:
            out.write(text)
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
