#!/usr/bin/env python3
"""Runs zqngen on mutated copies of the end-to-end definitions and the examples, and lists each
run that ends in the generator's internal error (message 62), an internal check, a crash or a
sanitizer report: a mistake in a definition must be refused by the definition reader instead.

The mutations are those a user makes: a member left out, a key left out, a reference renamed to
a name nothing defines or to another member's name, a record type, file kind, process option,
PCB type, table type, application type, target or data type swapped for another, the bytes or
decimals of an item set to none, one or the largest value, a processOption statement
left out, the PSB removed.

Not part of the test suite (it runs thousands of generations); run it by hand after changing the
definition reader:

    scripts/mutation_sweep.py [--zqngen build/default/bin/zqngen] [--jobs 4] [--only NAME] [--match KIND] [--show 3]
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

    # The PSBs removed together with every psbName.
    if "psb" in names:
        def remove_psbs(copied):
            for task in copied.get("tasks", []):
                if isinstance(task, dict) and "define" in task:
                    task["define"]["members"] = [m for m in task["define"].get("members", [])
                                                 if not (isinstance(m, dict) and "psb" in m)]
        yield "remove every PSB", remove_psbs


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


def run(job):
    zqngen, source, text, description, change = job
    document = json.loads(text)
    change(document)
    with tempfile.TemporaryDirectory(prefix="zqnsweep") as folder:
        definition = os.path.join(folder, "run.json")
        with open(definition, "w") as file:
            json.dump(document, file)
        try:
            done = subprocess.run([zqngen, "-o", os.path.join(folder, "out"), definition], cwd=folder,
                                  capture_output=True, text=True, errors="replace", timeout=120)
            text, status = done.stdout + done.stderr, done.returncode
        except subprocess.TimeoutExpired:
            text, status = "timed out", -1
    alarm = next((line for line in text.splitlines() if any(a in line for a in ALARMS)), None)
    if alarm is None and status < 0:
        alarm = f"ended by signal {-status}"
    return source, description, status, alarm


def group_of(alarm):
    """The message without the names the mutation put into it."""
    text = re.sub(r"\bline \d+", "line N", alarm)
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
    arguments = parser.parse_args()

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
        jobs.extend((arguments.zqngen, name, text, description, change) for description, change in made[::step])

    groups = collections.defaultdict(list)
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(arguments.jobs, 4)) as pool:
        for source, description, status, alarm in pool.map(run, jobs):
            if alarm is not None:
                groups[group_of(alarm)].append((source, description, status, alarm))

    reached = sum(len(runs) for runs in groups.values())
    for group, runs in sorted(groups.items(), key=lambda item: -len(item[1])):
        print(f"{len(runs):5}  {group}")
        for source, description, status, alarm in runs[:arguments.show]:
            print(f"         {source}: {description} (exit {status})\n           {alarm.strip()}")
    print(f"{len(jobs)} mutated definitions, {reached} runs reached an internal error, internal check, crash or "
          f"sanitizer report, in {len(groups)} groups")
    return 1 if reached else 0


if __name__ == "__main__":
    sys.exit(main())
