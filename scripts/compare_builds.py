#!/usr/bin/env python3
"""Checks that two builds of zqngen write the same parts, byte for byte.

    compare_builds.py OLD_ZQNGEN NEW_ZQNGEN

Both programs run every definition of tests/e2e/ and examples/, and variants of the scaled
definition of 64 (scripts/gen_scaled_definition.py): every target system, every kind of
application, and a set of options that switch on the optional sections. Each run writes into a
folder of its own; the two folders of a run must hold the same files with the same bytes, and
the two runs must end with the same status and messages. A rework of the writers that must not
change what they write is checked this way against the build before it.

Exit status: 0 when every run agrees, 1 when one differs (each difference is listed), 2 on a
usage error.
"""
import filecmp
import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
import gen_scaled_definition  # noqa: E402

TARGETS = ["QDBBMP", "QDB/VS", "HXATXMR", "HXABATCH", "DKWTXMR", "JRW", "HXBBATCH", "HXBTXMR", "RXMDS",
           "ZVDTL", "ZVBATCH"]
APP_TYPES = ["MAIN", "MAINBATCH", "CALLED", "CALLEDBATCH"]
# Options that add sections or change their lines; each variant runs once without and once with them.
OPTIONS = {"isNLSEnabled": True, "traceStmt": True, "useDebugTrace": True, "traceSqlIo": True,
           "traceSqlErr": True, "useQdbRecovery": True, "genRet": True, "useSyncOnXFER": True,
           "useSyncOnDXFR": True, "initAddWs": True, "initRecd": True, "useSysCodes": True,
           "useNumOverflow": True, "useTransStatus": True, "moveTransferRecord": True}
SCALE = 64


def scaled_variants():
    """The scaled definition per target, application kind and option set: (name, definition)."""
    base = gen_scaled_definition.definition(SCALE)
    for target in TARGETS:
        for app_type in APP_TYPES:
            for with_options in (False, True):
                definition = json.loads(json.dumps(base))
                control = definition["tasks"][0]["control"]
                control["targSys"] = target
                control["symbolicParameters"] = [{"name": "QYZENV", "value": target.replace("/", "")}]
                if with_options:
                    control.update(OPTIONS)
                if target == "RXMDS":  # its SELECTs name a file by a system name without dots
                    for entry in control["files"]:
                        entry["systemName"] = entry["systemName"].replace(".", "")
                for task in definition["tasks"]:
                    for member in task.get("define", {}).get("members", []):
                        if "application" in member:
                            member["application"]["appType"] = app_type
                name = "scaled%d-%s-%s%s" % (SCALE, target.replace("/", ""), app_type, "-options" if with_options else "")
                yield name, definition


def definition_files():
    for folder in ("tests/e2e", "examples"):
        for path in sorted((ROOT / folder).glob("*.json")):
            yield "%s-%s" % (folder.replace("/", "-"), path.stem), path


def run(zqngen, definition, work, out):
    """Runs in one folder for both builds (parts and messages name it), then moves it to `out`."""
    folder = work / "run"
    folder.mkdir()
    env = dict(os.environ, SOURCE_DATE_EPOCH="1700000000")
    done = subprocess.run([str(zqngen), "-o", str(folder), str(definition)], cwd=folder, env=env,
                          capture_output=True, timeout=600)
    out.parent.mkdir(parents=True, exist_ok=True)
    folder.rename(out)
    return done.returncode, done.stderr


def differences(left, right):
    found = []
    compared = filecmp.dircmp(left, right)
    stack = [(compared, "")]
    while stack:
        node, prefix = stack.pop()
        found += ["only in old: " + prefix + name for name in node.left_only]
        found += ["only in new: " + prefix + name for name in node.right_only]
        for name in node.common_files:
            if (pathlib.Path(node.left) / name).read_bytes() != (pathlib.Path(node.right) / name).read_bytes():
                found.append("differs: " + prefix + name)
        stack += [(sub, prefix + name + "/") for name, sub in node.subdirs.items()]
    return found


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: compare_builds.py OLD_ZQNGEN NEW_ZQNGEN\n")
        return 2
    old, new = pathlib.Path(argv[1]).resolve(), pathlib.Path(argv[2]).resolve()
    for program in (old, new):
        if not os.access(program, os.X_OK):
            sys.stderr.write("compare_builds.py: %s is not an executable program\n" % program)
            return 2
    failures = 0
    runs = 0
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        cases = list(definition_files())
        for name, definition in scaled_variants():
            path = work / (name + ".json")
            path.write_text(json.dumps(definition))
            cases.append((name, path))
        for name, path in cases:
            old_out, new_out = work / "old" / name, work / "new" / name
            old_status = run(old, path, work, old_out)
            new_status = run(new, path, work, new_out)
            runs += 1
            found = differences(old_out, new_out)
            if old_status != new_status:
                found.append("status or messages differ: %r / %r" % (old_status, new_status))
            if found:
                failures += 1
                print("%s:" % name)
                for line in found:
                    print("  " + line)
    print("%d runs compared, %d differ" % (runs, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
