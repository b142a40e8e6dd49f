"""The "trees" kind of the mutation sweep (scripts/mutation_sweep.py): statement trees drawn at
random from the node kinds docs/DEFINITION-FORMAT.md documents, on every target family (TREE_RUNS_PER_TARGET each).

Each run defines one working-storage record with items of every data type (with decimals, arrays,
a group that occurs), a second record holding items of the same names, a table whose applications
load it, a second process and a statement group, and a process TREES whose statements are drawn:
every statement kind, in every place that takes an operand, an expression or a condition;
expressions and conditions nested to random depth, every operator in every position; operands of
every kind (items of each type, subscripted and qualified, literals, numbers, signed numbers,
special words, names nothing defines); tokens given field by field, of every class, with members
left out and of the wrong JSON type; and, now and then, a value of the wrong JSON type or a node of
the wrong kind anywhere in the tree. A run must end at 2 naming a place of the definition (its JSON
path, which the document holds), or at 0 or 4 with every program clean under the GnuCOBOL check
(--cobc); never message 62, an exception, an internal check or any other exit.

Around the trees each run draws the application (draw_context): its type (MAIN, MAINBATCH,
CALLED, CALLEDBATCH, a called one receiving a record or not), a PSB of one of the PCB layouts
PSB_LAYOUTS or none (a database process on its DB PCB now and then), a map group of a terminal
and a print map (conversed, displayed and closed; statements name its variables and transfer
with its map), the print file QYZPRINT of each kind (a message queue on PCB 0 or another), a file
of each kind with a process on its record, an SQL row read by an INQUIRY, a message table and an
additional table with its option, and a call link of each linkage and parmForm; mostly those the
target and the PSB take, seldom another.

Meaning: in most runs the program shows the 4GL lines (commentLvl STATEMENTS), and the code
after the comment line of each assign (without moveForm), if and while is read back with
COBOL's precedence (scripts/tree_meaning.py): the COMPUTE's expression must have the tree's
shape (paren nodes transparent, unaryMinus X as (-1 * X)), and the condition (a plain IF,
PERFORM ... UNTIL NOT (...), or a chain of IF ... GO TO QYZCONDLBL-n around a look-up) must
decide as the tree for every combination of its comparisons. Anything else is an alarm.

The closing note tallies the trees drawn: by node kind, and by the depth of each tree; the
contexts drawn, per target and application type and by kind; and the expressions and conditions
read back (and those it found no code for or could not read).
"""
import collections
import glob
import json
import os
import random
import re
import tempfile

from . import tree_meaning

TREE_RUNS_PER_TARGET = 3000
# The share of runs that draw only the shapes the docs take, seldom another.
TREE_SOUND_SHARE = 0.6
# The share of runs whose programs show the 4GL lines (commentLvl STATEMENTS): the meaning check
# reads their expressions and conditions back.
TREE_COMMENTED_SHARE = 0.85

# The items of the working-storage record WS: (name, bytes, data type, decimals, occurs).
TREE_ITEMS = [
    ("BN", 4, "BIN", 0, 1), ("BS", 2, "BIN", 0, 1), ("BD", 4, "BIN", 2, 1), ("NM", 5, "NUM", 0, 1),
    ("ND", 7, "NUM", 2, 1), ("NC", 5, "NUMC", 0, 1), ("PK", 5, "PACK", 0, 1), ("PD", 6, "PACK", 2, 1),
    ("PF", 5, "PACF", 0, 1), ("CH", 10, "CHA", 0, 1), ("DB", 8, "DBCS", 0, 1), ("HX", 4, "HEX", 0, 1),
    ("MX", 12, "MIX", 0, 1), ("AR", 4, "BIN", 0, 3), ("AN", 5, "NUM", 0, 3), ("AC", 4, "CHA", 0, 3),
]
NUMERIC_TYPES = {"BIN", "NUM", "NUMC", "PACK", "PACF"}
# A group that occurs twice, of a number and a text.
TREE_GROUP = ("GR", 2, [("GN", 4, "BIN"), ("GC", 3, "CHA")])
# The table TB and its columns.
TREE_COLUMNS = [("TC", 2, "CHA"), ("TN", 3, "NUM")]
# Special words: of data, of a flow, and the index words the run defines.
SPECIAL_WORDS = ["QYZDAY", "QYZDTE", "QYZTIM", "QYZTST", "QYZTST2", "QYZSYS", "QYZAID", "QYZOVERS", "QYZRCODE",
                 "QYZMNO", "QYZIDX1", "QYZTBL-TB-INDEX", "QYZMAP-INDEX", "QYZCLOS", "QYZFLO", "QYZRTN", "QYZDLPCB",
                 "QYZPCB-0", "QYZNOPE"]
OPERATORS = ["IS", "NOT", "IN", "=", "EQ", "^=", "=^", "NE", ">", "GT", "<", "LT", ">=", "GE", "=>", "<=",
             "=<", "LE"]
TEST_WORDS = ["BLANK", "BLANKS", "NUMERIC", "NULL", "EOF", "ERR", "MODIFIED", "ENTER", "PF3", "PA1", "HXABATCH",
              "DATA", "CURSOR", "TRUNC", "NOPE"]
SET_STATES = ["EMPTY", "SCAN", "CLEAR", "NULL", "CURSOR", "MODIFIED", "FULL", "DEFINED", "BRIGHT", "RED", "PAGE",
              "ALARM"]
ARITHMETIC = ["add", "minus", "mul", "div", "rem"]
SIGNS = ["unaryMinus", "unaryPlus"]
TOKEN_CLASSES = ["name", "quoted", "doubleByte", "number", 14532, 14533, 14534, 14535, 14536, 14537, 14531, 14538,
                 "other"]
# A value of each JSON type, for the places that take another.
WRONG_VALUES = [None, 7, -3, 1.5, "", "X Y", True, False, [], ["BN"], {}, {"nope": 1}]
CALL_SERVICES = ["SUBPGM", "QYZCONV", "QYZCOMIT", "COMMIT", "QYZROLLB", "RESET", "QYZWAIT", "QYZC10", "QYZG11",
                 "AUDIT", "CREATX", "QYZPURGE", "'SUB PGM'", "QYZCONCT", "QYZC11", "QYZG10", "QYCHART", "GEXTHDB",
                 "UXRRSNLS", "UXRRSVCS", "UXRRSMVE"]


def tree_base(target):
    """The definition every run of the target starts from; the process TREES gets the statements."""
    items = [{"name": name, "level": 3, "bytes": size, "dataType": kind, **({"decimals": dec} if dec else {}),
              **({"occurs": occurs} if occurs > 1 else {})} for name, size, kind, dec, occurs in TREE_ITEMS]
    group, occurs, inner = TREE_GROUP
    items.append({"name": group, "level": 3, "occurs": occurs, "bytes": sum(b for _, b, _ in inner), "dataType": "CHA"})
    items += [{"name": name, "level": 5, "bytes": size, "dataType": kind} for name, size, kind in inner]
    control = {"targSys": target, "language": "ENU", "mbrName": "TREES", "reservedWordsFileName": "ZQNRES.WRD",
               "decimalPoint": ".", "symbolicParameters": [{"name": "QYZENV", "value": target}]}
    members = [
        {"record": {"name": "WS", "recordType": "WORKSTOR", "items": items}},
        {"record": {"name": "R2", "recordType": "WORKSTOR",
                    "items": [{"name": "NM", "level": 3, "bytes": 3, "dataType": "PACK"},
                              {"name": "CH", "level": 3, "bytes": 4, "dataType": "CHA"},
                              {"name": "RX", "level": 3, "bytes": 6, "dataType": "NUM", "decimals": 1}]}},
        {"table": {"name": "TB", "tableType": "MATCHVALID", "usedByAppl": True,
                   "columns": [{"name": n, "level": 3, "bytes": b, "dataType": k} for n, b, k in TREE_COLUMNS],
                   "rows": [["AA", "1"], ["BB", "2"]]}},
        {"process": {"name": "TREES", "procOption": "EXECUTE", "statements": []}},
        {"process": {"name": "OTHER", "procOption": "EXECUTE", "statements": [{"semicolon": {"line": 1}}]}},
        {"stmtGroup": {"name": "SG", "statements": [{"semicolon": {"line": 1}}]}},
        {"application": {"name": "TAPP", "appType": "MAINBATCH", "workStorName": "WS",
                         "additionalMembers": [{"kind": "RECORD", "name": "R2"}],
                         "mainProcesses": [{"name": "TREES"}, {"name": "OTHER"}]}},
    ]
    return {"tasks": [{"control": control}, {"define": {"members": members}}, {"genAppl": "TAPP"}]}


# The application drawn around the trees: its type, its PSB (by the layout of its PCBs), a map
# group, the print file QYZPRINT, files, SQL rows, tables and call links.
APP_TYPES = ["MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH"]
DB_PCB = [{"pcbType": "DB", "dbName": "TDB", "segment": "SEGA", "indexKey": "SKEY"},
          {"segment": "SEGB", "parent": "SEGA"}]
PSB_LAYOUTS = {"TP TP": [{"pcbType": "TP"}, {"pcbType": "TP"}], "TP TP DB": [{"pcbType": "TP"}, {"pcbType": "TP"}] + DB_PCB,
               "DB": DB_PCB, "DB TP": DB_PCB + [{"pcbType": "TP"}], "TP": [{"pcbType": "TP"}],
               "TP TP LSQF": [{"pcbType": "TP"}, {"pcbType": "TP"}, {"pcbType": "LSQF", "dbName": "LOGDB"}],
               "TP LSQF DB TP": [{"pcbType": "TP"}, {"pcbType": "LSQF", "dbName": "LOGDB"}] + DB_PCB + [{"pcbType": "TP"}]}
PRINT_KINDS = ["BSEQ", "KIDX-DYNAMIC", "SERIAL-RTS", "LSQF", "TDQUEUE", "SPOOL", "MSGQ-SINGLE", "MSGQ-MULTI"]
LINKAGES = [1, 2, 4, 5]
PARM_FORMS = [0, 1, 2, 3, 4]
# Map variables the statements may name: (name, data type, occurrences).
MAP_VARIABLES = [("MV1", "NUM", 1), ("MV2", "CHA", 1)]


def pcb_numbers(entries, kind):
    """The positions, from 1, of the PCBs of a type in a PSB's entries."""
    pcbs = [entry.get("pcbType", "SEGMENT") for entry in entries if entry.get("pcbType", "SEGMENT") != "SEGMENT"]
    return [n + 1 for n, pcb in enumerate(pcbs) if pcb == kind]


def draw_context(rng, target, document, drawer):
    """Draws the application around the trees into the document; returns the labels of what it drew."""
    control = document["tasks"][0]["control"]
    members = document["tasks"][1]["define"]["members"]
    application = members[-1]["application"]
    drawn = []
    app_type = rng.choice(APP_TYPES)
    application["appType"] = app_type
    drawn.append(("application", app_type))
    if app_type.startswith("CALLED") and rng.random() < 0.5:
        application["additionalMembers"] = []
        application["callParameters"] = [{"kind": "RECORD", "name": "R2"}]
        drawn.append(("call parameters", "record"))
    if app_type == "MAIN" and rng.random() < 0.5:
        application["execMode"] = 1
    # The layouts the target and type take, seldom another: a main program on the QDB targets
    # schedules its PSB, and a message program on QDBVS has a TP PCB second.
    layouts = ["none"] + sorted(PSB_LAYOUTS)
    if target in ("QDBBMP", "QDBVS") and app_type.startswith("MAIN"):
        layouts.remove("none")
    if target == "QDBVS" and app_type == "MAIN":
        layouts = [name for name in layouts if name.startswith("TP TP")]
    layout = rng.choice(layouts if rng.random() < 0.95 else ["none"] + sorted(PSB_LAYOUTS))
    entries = json.loads(json.dumps(PSB_LAYOUTS.get(layout, [])))
    drawn.append(("PSB", layout))
    if entries:
        members.insert(0, {"psb": {"name": "TPSB", "entries": entries}})
        application["psbName"] = "TPSB"
        if pcb_numbers(entries, "DB") and rng.random() < 0.5:
            members[-1:-1] = [
                {"record": {"name": "SEGA", "recordType": "HDBSEG", "keyItemName": "SKEY",
                            "items": [{"name": "SKEY", "level": 3, "bytes": 6, "dataType": "CHA"},
                                      {"name": "SVAL", "level": 3, "bytes": 5, "dataType": "PACK"}]}},
                {"process": {"name": "DBGET", "procOption": "INQUIRY", "procObjectName": "SEGA",
                             "statements": [{"processOption": {"line": 1}}], "dbReference": {"dbName": "TDB"},
                             "ssas": [{"segmentName": "SEGA"}]}}]
            drawn.append(("database process", "INQUIRY"))
    files = control.setdefault("files", [])
    tp = pcb_numbers(entries, "TP")
    lsqf = pcb_numbers(entries, "LSQF")
    # The kinds of file the target and the PSB serve (seldom another): a message queue or LSQF
    # file is reached through its PCB, which the PSB linkage of some targets does not declare.
    masks = target not in ("HXATXMR", "DKWTXMR", "HXBBATCH", "HXBTXMR")
    monitor = target in ("HXATXMR", "DKWTXMR", "HXBTXMR")

    def served(kinds):
        if rng.random() < 0.05:
            return kinds
        return [kind for kind in kinds if (not kind.startswith("MSGQ") or (masks and entries))
                and (kind != "LSQF" or (masks and lsqf)) and (kind not in ("TDQUEUE", "SPOOL") or monitor)] or kinds
    if rng.random() < 0.45:
        # A map group of a terminal and a print map, conversed, displayed and closed.
        fields = [{"row": 1, "column": 1, "length": 6, "text": "Amount", "protected": True},
                  {"row": 1, "column": 10, "length": 5, "numericData": True, "variable": {"name": "MV1", "editOrder": 1}},
                  {"row": 2, "column": 10, "length": 10, "variable": {"name": "MV2", "editOrder": 2}}]
        if rng.random() < 0.5:
            fields = [dict(f, variable={"name": f["variable"]["name"]}) if "variable" in f else f for f in fields]
        members[:0] = [
            {"mapGroup": {"name": "MG"}},
            {"map": {"name": "MT", "group": "MG", "rows": 24, "cols": 80, "startRow": 1, "startCol": 1,
                     "devices": ["6812-2"], "fields": fields}},
            {"map": {"name": "MP", "group": "MG", "rows": 4, "cols": 80, "startRow": 1, "startCol": 1,
                     "devices": ["PRINTER"],
                     "fields": [{"row": 1, "column": 1, "length": 7, "text": "Report:", "protected": True},
                                {"row": 2, "column": 1, "length": 10, "variable": {"name": "PV1"}}]}}]
        members[-1:-1] = [
            {"process": {"name": "MSHOW", "procOption": "CONVERSE", "procObjectName": "MT",
                         "statements": [{"processOption": {"line": 1}}]}},
            {"process": {"name": "MPRT", "procOption": "DISPLAY", "procObjectName": "MP",
                         "statements": [{"processOption": {"line": 1}}]}},
            {"process": {"name": "MPCL", "procOption": "CLOSE", "procObjectName": "MP",
                         "statements": [{"processOption": {"line": 1}}]}}]
        application["mapGroupName"] = "MG"
        if rng.random() < 0.5:
            application["firstMapName"] = "MT"
        drawer.maps = True
        drawn.append(("map group", "terminal and print map"))
        if rng.random() < 0.3:
            document["tasks"].insert(2, {"genMapGroup": "MG"})
            drawn.append(("map group", "generated"))
        control["devices"] = [{"device": "6812-2"}, {"device": "PRINTER"}]
        if target == "DKWTXMR":
            control["cobolVendor"] = rng.choice(["VND", "MF"])
        if rng.random() < 0.95:
            kind = rng.choice(served(PRINT_KINDS))
            printer = {"name": "QYZPRINT", "fileType": kind, "systemName": "PRTOUT"}
            label = kind
            if kind == "LSQF":
                printer["pcbNumber"] = rng.choice(lsqf or [1])
            elif kind.startswith("MSGQ"):
                printer["pcbNumber"] = rng.choice([0] + tp)
                label += f" on PCB {'0' if printer['pcbNumber'] == 0 else 'n'}"
            files.append(printer)
            for option in ("genMspSeq", "genMspLsqf", "genMspFmw"):
                if rng.random() < 0.5:
                    control[option] = True
            drawn.append(("print file", label))
        else:
            drawn.append(("print file", "none"))
    if rng.random() < 0.4:
        kind = rng.choice(served(["BSEQ", "KIDX", "MSGQ-SINGLE", "LSQF", "SERIAL-RTS"]))
        record = {"name": "FREC", "recordType": "INDEXED" if kind == "KIDX" else "SERIAL", "fileName": "FDATA",
                  "items": [{"name": "FKEY", "level": 3, "bytes": 6, "dataType": "CHA"},
                            {"name": "FAMT", "level": 3, "bytes": 7, "dataType": "NUM", "decimals": 2}]}
        if kind == "KIDX":
            record["keyItemName"] = "FKEY"
        file = {"name": "FDATA", "fileType": kind, "systemName": "FDATA"}
        if kind == "MSGQ-SINGLE":
            file["pcbNumber"] = rng.choice([0] + tp)
        elif kind == "LSQF":
            file["pcbNumber"] = rng.choice(lsqf or [1])
        files.append(file)
        option = rng.choice(["INQUIRY", "SCAN", "ADD"] if kind == "KIDX" else ["SCAN", "ADD"])
        members[-1:-1] = [{"record": record},
                          {"process": {"name": "FIO", "procOption": option, "procObjectName": "FREC",
                                       "statements": [{"processOption": {"line": 1}}]}}]
        drawn.append(("file", f"{kind} {option}"))
    if rng.random() < 0.35:
        members[-1:-1] = [
            {"record": {"name": "SROW", "recordType": "SQLROW", "sqlTables": [{"name": "CUSTOMERS"}],
                        "items": [{"name": "CNO", "level": 3, "bytes": 4, "dataType": "BIN",
                                   "sqlColumn": {"code": 496, "name": "CUST_NO"}},
                                  {"name": "CNAME", "level": 3, "bytes": 10, "dataType": "CHA",
                                   "sqlColumn": {"code": 452, "name": "CUST_NAME"}}]}},
            {"process": {"name": "SQGET", "procOption": "INQUIRY", "procObjectName": "SROW",
                         "statements": [{"processOption": {"line": 1}}],
                         "sqlClauses": [{"type": "SELECT", "text": "CUST_NO, CUST_NAME"}, {"type": "INTO", "text": ":CNO, :CNAME"},
                                        {"type": "FROM", "text": "CUSTOMERS"}, {"type": "WHERE", "text": "WHERE CUST_NO = :BN"}],
                         "sqlOptions": {"hasSqlSingleRow": rng.random() < 0.7}}}]
        drawn.append(("SQL row", "INQUIRY"))
    if rng.random() < 0.3:
        control["targetNLS"] = "ENU"
        application["msgTablePrefix"] = "TMSG"
        members.insert(0, {"table": {"name": "TMSGENU", "tableType": "MESSAGE",
                                     "columns": [{"name": "MSGNO", "level": 3, "bytes": 4, "dataType": "NUM"},
                                                 {"name": "MSGTEXT", "level": 3, "bytes": 20, "dataType": "CHA"}],
                                     "rows": [["1", "Not found"]]}})
        drawn.append(("table", "message table"))
    if rng.random() < 0.3:
        application.setdefault("additionalMembers", []).append({"kind": "TABLE", "name": "TB"})
        application["tableOptions"] = [{"table": "TB", "keepAfterUse": rng.random() < 0.5}]
        drawn.append(("table", "additional, with its option"))
    if rng.random() < 0.5:
        link = {"callName": rng.choice(["SUBPGM", "SUB*", "*"]), "linkage": rng.choice(LINKAGES)}
        form = rng.choice(PARM_FORMS)
        if form:
            link["parmForm"] = form
        if link["linkage"] == 4 and rng.random() < 0.5:
            link.update(location=3, locationName="REMSYS")
        control["callLinks"] = [link]
        drawn.append(("call link", f"linkage {link['linkage']} parmForm {form}"))
    else:
        drawn.append(("call link", "none"))
    if not files:
        control.pop("files")
    return drawn


class TreeDrawer:
    """Draws statements; counts the nodes it draws by kind. A sound drawer draws the shapes the
    docs take (operands of the types a place wants, the words a test takes, subscripts within
    the occurrences), so that most of its runs generate; the other draws anything at all."""

    def __init__(self, rng, sound, double_byte):
        self.rng = rng
        self.sound = sound
        self.double_byte = double_byte
        self.kinds = collections.Counter()
        self.line = 1
        # Whether the application has the map group MG, whose variables and maps statements may name.
        self.maps = False

    def chance(self, share):
        return self.rng.random() < share

    def wild(self, share):
        """Whether to draw a shape that may be wrong here: seldom in a sound run."""
        return self.chance(share / 20 if self.sound else share)

    def node(self, kind, value):
        self.kinds[kind] += 1
        return {kind: value}

    # Leaves.
    def item_name(self, numeric=None, arrays=None):
        names = [(n, k, o) for n, _, k, _, o in TREE_ITEMS] + [(n, k, 2) for n, _, k in TREE_GROUP[2]]
        names += [(n, k, 1) for n, _, k in TREE_COLUMNS]
        if not self.double_byte:
            names = [entry for entry in names if entry[1] != "DBCS"]
        if self.maps and self.chance(0.15):
            names = MAP_VARIABLES
        if numeric is not None:
            names = [entry for entry in names if (entry[1] in NUMERIC_TYPES) == numeric] or names
        if arrays is not None:
            names = [entry for entry in names if (entry[2] > 1 or entry[0] in ("TC", "TN")) == arrays] or names
        return self.rng.choice(names)

    def token(self):
        """A token given field by field: every class, members left out or of the wrong type."""
        fields = {}
        roll = self.rng.random()
        if roll < 0.5:
            fields["text"] = self.rng.choice(["BN", "NM", "CH", "'AB'", "12", "1.5", "QYZTST", "AR", "-1"] +
                                             (["G'\u3042'"] if self.double_byte else []))
        elif roll < 0.8:
            fields["text"] = self.rng.choice(WRONG_VALUES)
        if self.chance(0.8):
            fields["class"] = self.rng.choice(TOKEN_CLASSES + WRONG_VALUES[:4])
        if self.chance(0.2):
            fields["line"] = self.rng.choice([1, 2, None, "1", -1, 1.5])
        if self.chance(0.2):
            fields["special"] = self.rng.choice([True, False, 1, None, "yes"])
        self.kinds["token (field by field)"] += 1
        return {"token": fields}

    def name(self, numeric=None, arrays=None):
        """An item or column, qualified or not, with its subscript where it occurs."""
        name, _, occurs = self.item_name(numeric, arrays)
        leaf = name
        self.kinds["name"] += 1
        if name in [n for n, _, _ in MAP_VARIABLES]:
            # A map variable is reached by its map's name.
            leaf = self.node("dot", ["MT", name])
        elif name in [n for n, _, _ in TREE_COLUMNS] and self.chance(0.6):
            leaf = self.node("dot", ["TB", name])
        elif name in ("NM", "CH") and self.chance(0.3):
            leaf = self.node("dot", [self.rng.choice(["WS", "R2"]), name])
        elif self.chance(0.2) and name not in [n for n, _, _ in TREE_COLUMNS]:
            leaf = self.node("dot", ["WS", name])
        if (occurs > 1 and arrays is not True) or self.wild(0.08):
            leaf = self.node("subscript", [leaf, self.subscript(occurs)])
        return leaf

    def operand(self, numeric=None, depth=0):
        """One operand: a name (qualified, subscripted), a literal, a number, a special word, a token."""
        roll = self.rng.random()
        if roll < 0.5:
            return self.name(numeric)
        if roll < 0.65:
            self.kinds["number"] += 1
            return self.rng.choice([0, 1, 7, 42, 999999999, "12.50", "0.5", -5, -1, "1."] +
                                   (["123456789012345678", ".5"] if not self.sound else []))
        if roll < 0.75 and numeric is not True:
            self.kinds["literal"] += 1
            return self.rng.choice(["'X'", "'AB'", "\"Q\"", "'IT''S'", "'1'"] +
                                   (["G'\u3042\u3044'"] if self.double_byte else []) + (["''"] if not self.sound else []))
        if roll < 0.85:
            self.kinds["special word"] += 1
            words = ["QYZTST", "QYZTST2", "QYZRCODE", "QYZMNO", "QYZIDX1", "QYZTBL-TB-INDEX", "QYZOVERS"]
            if numeric is not True:
                words += ["QYZDAY", "QYZDTE", "QYZTIM", "QYZSYS"]
            return self.rng.choice(SPECIAL_WORDS if self.wild(0.5) else words)
        if self.wild(0.5):
            roll = self.rng.random()
            if roll < 0.5:
                return self.token()
            if roll < 0.7:
                self.kinds["name nothing defines"] += 1
                return self.rng.choice(["NOPE", "OTHER", "SG", "TAPP"])
            if roll < 0.85:
                return self.node(self.rng.choice(SIGNS), self.operand(numeric, depth + 1) if depth < 3 else 3)
            self.kinds["wrong value"] += 1
            return self.rng.choice(WRONG_VALUES)
        return self.name(numeric)

    def subscript(self, occurs):
        roll = self.rng.random()
        if roll < 0.5 or (self.sound and roll < 0.95):
            return self.rng.choice(list(range(1, occurs + 1)) + ["BN", "BS", "PK", "NM", "QYZIDX1"])
        if roll < 0.8:
            return self.token()
        return self.rng.choice([0, 4, -1, "'X'", "1.5", "CH", "ND", None, [], {"add": ["BN", 1]},
                                {"rem": ["BN", 2]}, {"subscript": ["AR", 1]}])

    def expression(self, depth):
        """Operands joined by arithmetic, in parentheses, under signs, to a random depth."""
        if depth <= 0 or self.chance(0.25):
            return self.operand(numeric=not self.wild(0.1))
        roll = self.rng.random()
        if roll < 0.65:
            kind = self.rng.choice(ARITHMETIC)
            return self.node(kind, [self.expression(depth - 1), self.expression(depth - 1)])
        if roll < 0.8 or not self.wild(0.2):
            if roll < 0.8:
                return self.node("paren", self.expression(depth - 1))
            return self.node(self.rng.choice(SIGNS), self.expression(depth - 1))
        # A node of another kind where arithmetic stands.
        return self.rng.choice([self.condition(1), [self.operand(), self.operand()],
                                self.node("unaryElse", self.operand()), self.node("unaryEnd", self.operand()),
                                {"nope": [1, 2]}])

    def condition(self, depth):
        """Comparisons joined by and and or, in parentheses, to a random depth."""
        roll = self.rng.random()
        if depth > 0 and roll < 0.3:
            return self.node(self.rng.choice(["and", "or"]), [self.condition(depth - 1), self.condition(depth - 1)])
        if depth > 0 and roll < 0.4:
            return self.node("paren", self.condition(depth - 1))
        if self.wild(0.02):
            return self.expression(1)
        operator = self.rng.choice(OPERATORS)
        left = self.operand() if not self.wild(0.03) else self.expression(1)
        if operator in ("IS", "NOT"):
            left = self.name() if self.sound else left
            right = self.rng.choice(["BLANK", "BLANKS", "NUMERIC"] if self.sound else TEST_WORDS + [3, -3, {"unaryPlus": 3}])
        elif operator == "IN":
            right = self.rng.choice([self.operand(), {"dot": ["TB", self.rng.choice(["TC", "TN"])]}, "AR", "AC", "AN"])
        else:
            right = self.operand() if not self.wild(0.05) else self.expression(1)
        if self.wild(0.05):
            operator = self.rng.choice(["<>", "", None, 5, ["="], "EQUAL"])
        return self.node("condition", [left, operator, right])

    def statements(self, depth, in_process=True):
        return [self.statement(depth, in_process) for _ in range(self.rng.randint(1, 3))]

    def statement(self, depth, in_process=True):
        self.line += 1
        line = self.line
        kinds = ["assign", "assign", "assign", "move", "movea", "if", "while", "call", "set", "test", "find", "retr",
                 "perform", "branch", "semicolon", "dxfr", "xfer"] + (["processOption"] if in_process else [])
        if self.sound:
            # More of the statements whose meaning the run reads back.
            kinds += ["assign", "assign", "if", "while"]
        kind = self.rng.choice(kinds)
        self.kinds["statement " + kind] += 1
        parts = {"line": line}
        if kind == "assign":
            move_form = self.chance(0.3)
            parts["target"] = self.name(numeric=not move_form or self.chance(0.5)) if not self.wild(0.3) else self.operand()
            parts["source"] = self.operand() if move_form else self.expression(self.rng.randint(0, 5))
            if move_form:
                parts["moveForm"] = True
            if self.chance(0.2):
                parts["rounded"] = True
        elif kind == "move":
            numeric = self.chance(0.5)
            parts.update(source=self.operand(numeric=numeric or None),
                         target=self.name(numeric=numeric) if not self.wild(0.3) else self.operand())
        elif kind == "movea":
            numeric = self.chance(0.5)
            parts.update(source=self.operand(numeric=numeric or None),
                         target=self.name(numeric=numeric, arrays=True) if not self.wild(0.3) else self.operand())
            if self.chance(0.6):
                parts["count"] = self.operand(numeric=True)
        elif kind in ("if", "while"):
            parts["condition"] = self.condition(self.rng.randint(0, 4))
            if depth > 0:
                if kind == "if":
                    parts["then"] = self.statements(depth - 1, in_process)
                    if self.chance(0.5):
                        parts["else"] = self.statements(depth - 1, in_process)
                else:
                    parts["body"] = self.statements(depth - 1, in_process)
        elif kind == "call":
            parts["name"] = "SUBPGM" if not self.wild(0.6) else self.rng.choice(CALL_SERVICES)
            if self.chance(0.8):
                arguments = [self.operand() for _ in range(self.rng.randint(0, 4))]
                parts["arguments"] = arguments[0] if len(arguments) == 1 and self.chance(0.5) else arguments
            if self.wild(0.1):
                parts["options"] = [self.operand()]
        elif kind == "set":
            if self.wild(0.5):
                parts["operand"] = self.rng.choice([self.operand(), "WS", "R2", "TB"])
                states = self.rng.sample(SET_STATES, self.rng.randint(1, 2))
                parts["states"] = states[0] if len(states) == 1 else states
            else:
                parts["operand"] = self.rng.choice(["WS", "R2"])
                parts["states"] = "EMPTY"
        elif kind == "test":
            parts["operand"] = self.name() if not self.wild(0.3) else self.operand()
            parts["keyword"] = self.rng.choice(["BLANK", "NUMERIC"] if not self.wild(0.5) else TEST_WORDS + [3, -3])
            parts["ifTrue"] = self.rng.choice(["OTHER", "SG", "QYZFLO", "QYZRTN"])
        elif kind in ("find", "retr"):
            parts["value"] = self.operand()
            parts["table"] = "TB" if not self.wild(0.3) else self.rng.choice(["WS", "NOPE"])
            if kind == "find":
                if self.chance(0.5):
                    parts["column"] = self.rng.choice(["TC", "TN"] + (["BN"] if self.wild(0.3) else []))
                parts["ifTrue"] = self.rng.choice(["OTHER", "SG"])
            else:
                parts["target"] = self.name() if not self.wild(0.3) else self.operand()
                if self.chance(0.5):
                    parts["searchColumn"] = self.rng.choice(["TC", "TN"])
                if self.chance(0.5):
                    parts["resultColumn"] = self.rng.choice(["TC", "TN"])
        elif kind == "perform":
            parts["name"] = "OTHER" if not self.wild(0.4) else self.rng.choice(["SG", "NOPE"])
        elif kind == "branch":
            parts = {"target": self.rng.choice(["SG", "OTHER", "QYZRTN", "QYZFLO"]), "line": line}
        elif kind == "dxfr":
            parts["application"] = self.rng.choice(["TAPP", "'ORDX'", "NEXT"])
        elif kind == "xfer":
            parts["transaction"] = self.rng.choice(["TRN1", "'ORDX'"])
            if self.chance(0.3):
                parts["record"] = "WS"
            if self.maps and self.chance(0.4):
                parts["map"] = "MT"
        elif kind in ("semicolon", "processOption"):
            parts = {"line": line}
        if self.wild(0.03):
            # A part of the wrong JSON type.
            key = self.rng.choice(sorted(parts))
            parts[key] = self.rng.choice(WRONG_VALUES)
            self.kinds["wrong value"] += 1
        return {kind: parts}


# The node kinds a tree is made of: statements, operand nodes and the token given field by field.
STATEMENT_KINDS = {"assign", "call", "dxfr", "find", "if", "move", "movea", "perform", "processOption", "retr",
                   "semicolon", "set", "test", "branch", "while", "xfer"}
OPERAND_KINDS = {"add", "minus", "mul", "div", "rem", "and", "or", "condition", "dot", "subscript", "paren",
                 "unaryMinus", "unaryPlus", "unaryElse", "unaryEnd", "token"}

# The parts of a statement that hold no tree: its lines and flags.
PART_FLAGS = {"line", "endLine", "elseLine", "endKeywordLine", "rounded", "moveForm", "option"}


def tree_nodes(value, depth=0):
    """Yields (node kind, depth) of every node of a tree, the statement at depth 1; a leaf (a
    name, literal, number or special word given as a plain value) is a node "leaf"."""
    if isinstance(value, dict) and len(value) == 1 and next(iter(value)) in STATEMENT_KINDS | OPERAND_KINDS:
        kind, inner = next(iter(value.items()))
        yield kind, depth + 1
        if kind != "token":
            yield from tree_nodes(inner, depth + 1)
    elif isinstance(value, dict):
        for key, inner in value.items():
            if key not in PART_FLAGS:
                yield from tree_nodes(inner, depth)
    elif isinstance(value, list):
        for inner in value:
            yield from tree_nodes(inner, depth)
    elif depth > 0:
        yield "leaf", depth + 1


def tree_definition(rng, target):
    """A run of the target with random statements in process TREES: (document, drawn tally)."""
    document = tree_base(target)
    double_byte = rng.random() < 0.3
    if double_byte:
        document["tasks"][0]["control"]["convTableName"] = "ZQNCVJPN"
    drawer = TreeDrawer(rng, rng.random() < TREE_SOUND_SHARE, double_byte)
    context = draw_context(rng, target, document, drawer)
    statements = drawer.statements(rng.randint(0, 3))
    members = document["tasks"][1]["define"]["members"]
    trees = next(m for m in members if "process" in m and m["process"]["name"] == "TREES")
    trees["process"]["statements"] = statements
    # Each line of the text numbered: with the comment level STATEMENTS the program shows the line
    # "LINE n" before the code of the statement at line n, which the meaning check reads.
    trees["process"]["text"] = "\n".join(f"LINE {n}" for n in range(1, drawer.line + 1))
    if rng.random() < TREE_COMMENTED_SHARE:
        document["tasks"][0]["control"]["commentLvl"] = "STATEMENTS"
    if rng.random() < 0.1:
        # The same statements in the statement group instead, where processOption stands in no place.
        group = next(m for m in members if "stmtGroup" in m)
        group["stmtGroup"]["statements"] = statements
        group["stmtGroup"]["text"] = trees["process"].pop("text")
        trees["process"]["statements"] = [{"semicolon": {"line": 1}}]
    if rng.random() < 0.1:
        # A run that only defines.
        document["tasks"] = document["tasks"][:2]
    drawn = collections.Counter()
    for statement in statements:
        nodes = list(tree_nodes(statement))
        drawn[("tree", max(depth for _, depth in nodes))] += 1
        drawn.update(nodes)
    for kind in ("name", "number", "literal", "special word", "name nothing defines", "wrong value"):
        drawn[(kind, 0)] += drawer.kinds[kind]
    for label in context:
        drawn[("context",) + label] += 1
    return document, dict(drawn)


def tree_jobs(arguments, checker, targets):
    """TREE_RUNS_PER_TARGET random runs on every target family."""
    jobs = []
    runs = getattr(arguments, "tree_runs", None) or TREE_RUNS_PER_TARGET
    first = getattr(arguments, "tree_first", 0) or 0
    for target in targets:
        for n in range(first, first + runs):
            rng = random.Random(f"trees{target}{n}")
            document, drawn = tree_definition(rng, target)
            jobs.append((arguments.zqngen, checker, f"trees@{target}", json.dumps(document), f"trees {target} #{n}",
                         lambda copied: None, {"kind": "trees", "target": target, "drawn": drawn}))
    return jobs


def path_in(document, path):
    """Whether the document holds the JSON path a refusal names (tasks[1].define.members[3]...)."""
    value = document
    for key, index in re.findall(r"(?:^|\.)([^.\[\]]+)|\[(\d+)\]", path):
        if key:
            if not isinstance(value, dict) or key not in value:
                return False
            value = value[key]
        else:
            if not isinstance(value, list) or int(index) >= len(value):
                return False
            value = value[int(index)]
    return True


def drawn_statements(document):
    """The statements the run drew, with their lines: those of the block that has a text."""
    for task in document.get("tasks", []):
        for member in task.get("define", {}).get("members", []) if isinstance(task, dict) else []:
            block = member.get("process") or member.get("stmtGroup")
            if block and block.get("name") in ("TREES", "SG") and "text" in block:
                return block.get("statements") or []
    return []


def walked(statements):
    """Every statement of a list and of the lists inside it, in order."""
    for statement in statements if isinstance(statements, list) else []:
        if isinstance(statement, dict) and len(statement) == 1:
            kind, parts = next(iter(statement.items()))
            if isinstance(parts, dict):
                yield kind, parts
                for key in ("then", "else", "body"):
                    yield from walked(parts.get(key))


def meaning_alarm(document, out, read):
    """Reads every arithmetic expression (an assign without moveForm) and condition (if, while)
    the drawn statements hold back from the program, by the comment line of its 4GL line, with
    COBOL's precedence (scripts/tree_meaning.py): the first that means other than its tree, or
    None. Tallies in read what it read, and what it could not."""
    programs = sorted(glob.glob(os.path.join(out, "**", "*.CBL"), recursive=True) +
                      glob.glob(os.path.join(out, "**", "*.CCP"), recursive=True))
    found = {}
    for program in programs:
        with open(program, errors="replace") as file:
            found = tree_meaning.chunks(file)
        if found:
            break
    if not found:
        return None
    for kind, parts in walked(drawn_statements(document)):
        if kind == "assign" and not parts.get("moveForm"):
            place, check = "expression", lambda words: tree_meaning.expression_mismatch(parts.get("source"), words)
            if not isinstance(tree_meaning.tree_form(parts.get("source")), tuple):
                continue
        elif kind in ("if", "while"):
            atoms = []
            if tree_meaning.condition_form(parts.get("condition"), atoms) is None:
                continue
            place, check = "condition", lambda words: tree_meaning.condition_mismatch(parts.get("condition"), kind, words)
        else:
            continue
        words = found.get(parts.get("line"))
        if words is None:
            read[f"{place}s not found"] += 1
            continue
        try:
            wrong = check(words)
        except (tree_meaning.Unread, ValueError, IndexError) as unread:
            read[f"{place}s not read back"] += 1
            read.setdefault("unread", []).append(f"line {parts.get('line')}: {unread}: {' '.join(words)[:200]}")
            continue
        read[f"{place}s read back"] += 1
        if wrong:
            return f"trees: meaning: the {kind} at line {parts.get('line')}: {wrong}"
    return None


def run_trees(job, generate_in, alarms, cobol_alarm):
    """One run of the trees kind: refused at a place the document holds (2), or generated (0 or
    4) with every program clean under the GnuCOBOL check and every expression and condition read
    back as its tree says; anything else is an alarm."""
    zqngen, checker, source, text, description, _, info = job
    document = json.loads(text)
    read = info.setdefault("read", collections.Counter())
    with tempfile.TemporaryDirectory(prefix="zqnsweep") as folder:
        said, status = generate_in(zqngen, document, folder)
        alarm = next((line for line in said.splitlines() if any(a in line for a in alarms)), None)
        note = None
        if alarm is None and status == 2:
            first = next((line for line in said.splitlines() if line.strip()), "")
            named = re.match(r"\S*run\.json: ((?:tasks|trace)[\w.\[\]]*)(?::|$)", first)
            if not named:
                alarm = f"trees: a refusal that names no place of the definition: {first[:240]}"
            elif not path_in(document, named.group(1)):
                alarm = f"trees: a refusal at a place the definition does not hold: {first[:240]}"
            else:
                note = "trees: refused: " + re.sub(r"\[\d+\]", "[N]", re.sub(r"^\S*run\.json: \S+ ", "", first))[:90]
        elif alarm is None and status in (0, 4):
            out = os.path.join(folder, "out")
            alarm = (checker and cobol_alarm(checker, document, out)) or meaning_alarm(document, out, read)
            if alarm is None and read.get("unread"):
                note = "trees: meaning not read back: " + read["unread"][0]
        elif alarm is None:
            lines = [line for line in said.splitlines() if line.strip()]
            first = next((line for line in lines if re.search(r"ZQN\d{4}[SEU]", line)), lines[0] if lines else "")
            alarm = f"trees: ended at {status}: {first[:240]}"
    return source, description, status, alarm or None, note


def trees_closing_note(jobs):
    """How many nodes of each kind the runs drew at each depth (the statement at depth 1), how many
    statement trees of each depth, and how many operands of each kind; the contexts drawn around
    them (per target and application type, and by PSB, map group, print file, file, SQL row, table
    and call link); and how many expressions and conditions were read back."""
    counts, contexts, by_target, read = collections.Counter(), collections.Counter(), collections.Counter(), collections.Counter()
    runs = 0
    for job in jobs:
        if len(job) > 6 and job[6].get("kind") == "trees":
            runs += 1
            info = job[6]
            for key, count in info["drawn"].items():
                if key[0] == "context":
                    contexts[key[1:]] += count
                    if key[1] == "application":
                        by_target[(info["target"], key[2])] += count
                else:
                    counts[key] += count
            read.update({key: value for key, value in info.get("read", {}).items() if key != "unread"})
    if not runs:
        return []
    depths = sorted({depth for (_, depth) in counts if depth > 0})
    kinds = sorted({kind for (kind, depth) in counts if depth > 0 and kind != "tree"},
                   key=lambda kind: (kind not in STATEMENT_KINDS, kind))
    head = "".join(f"{depth:>7}" for depth in depths)
    lines = [f"trees: {runs} runs; nodes drawn by kind and depth (a statement at depth 1):",
             f"{'':16}{'all':>8}{head}"]
    for kind in kinds + ["tree"]:
        row = [counts[(kind, depth)] for depth in depths]
        label = "statement trees" if kind == "tree" else kind
        lines.append(f"{label:16}{sum(row):8}" + "".join(f"{count:7}" for count in row))
    lines.append("trees: operands drawn: " + ", ".join(f"{counts[(kind, 0)]} {kind}" for kind in
                 ("name", "number", "literal", "special word", "name nothing defines", "wrong value")))
    targets = sorted({target for target, _ in by_target})
    lines.append("trees: applications drawn by target and type: " + "; ".join(
        f"{target} " + ", ".join(f"{by_target[(target, kind)]} {kind}" for kind in APP_TYPES) for target in targets))
    for category in sorted({category for category, _ in contexts}):
        if category != "application":
            lines.append(f"trees: {category}: " + ", ".join(
                f"{count} {label}" for (kind, label), count in sorted(contexts.items()) if kind == category))
    lines.append("trees: meaning: " + ", ".join(f"{count} {key}" for key, count in sorted(read.items())))
    return lines
