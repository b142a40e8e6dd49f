"""What the sweep's kinds share about a definition: walking and changing its JSON document, its
members and names, its Control requests and target families, and the fields of the docs' field
tables (docs/DEFINITION-FORMAT.md) by the record each describes."""

import collections
import os
import re



ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


BATCH_TARGETS = {"HXABATCH", "HXBBATCH", "ZVBATCH", "QDBBMP"}


MONITOR_TARGETS = {"HXATXMR", "HXBTXMR", "DKWTXMR"}


ALARMS = ("ZQN0062", "Internal check", "Internal error", "runtime error:", "AddressSanitizer", "LeakSanitizer",
          "UndefinedBehaviorSanitizer")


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


# The "inside" kind: values at the inside edges of every documented field's domain.
TARGETS = ["QDBBMP", "QDBVS", "HXATXMR", "HXABATCH", "DKWTXMR", "JRW", "HXBBATCH", "HXBTXMR", "RXMDS", "ZVDTL",
           "ZVBATCH"]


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


def controls_of(document):
    return [task["control"] for task in document.get("tasks", [])
            if isinstance(task, dict) and isinstance(task.get("control"), dict)]


GENERATION_KEYS = ("genAppl", "genTable", "genMapGroup")
