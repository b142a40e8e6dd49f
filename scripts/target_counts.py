#!/usr/bin/env python3
"""Counts how the generator's source asks which target system a run is for.

Run from the repository root (or give it as the first argument). Tests and build trees are not
counted. Prints one line per measure, so that two checkouts can be compared side by side.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
SKIP = {"build", "tests", "fuzz", ".git"}

TARGET_READ = re.compile(
    r"targetSystem\(\)|hasRunTarget\(\)|isAnyTXMR\(\)|isAnyQDB\(\)|isHostTXMR\(\)|\btarget\(\)|"
    r"\bSys[A-Z0-9]+\b")
IF_ON_TARGET = re.compile(r"\bif\s*\(")
LOCAL_HELPER = re.compile(
    r"^\s*(?:static\s+)?(?:inline\s+)?(?:bool|ABoolean|Enum_System)\s+\w+\(\)\s*(?:const\s*)?\{\s*return\s+"
    r"[^;]*(?:targetSystem\(\)|hasRunTarget\(\)|isAnyTXMR\(\)|isAnyQDB\(\)|isHostTXMR\(\)|\btarget\(\))[^;]*;\s*\}")


def sources():
    for path in sorted(ROOT.rglob("*")):
        if path.suffix not in (".cpp", ".h") or SKIP.intersection(path.relative_to(ROOT).parts):
            continue
        yield path


def main():
    counts = dict.fromkeys(["targetSystem() calls", "hasRunTarget() calls", "ifs on the target",
                            "ifs on a profile fact",
                            "else-if chains on the target", "case Sys... labels",
                            "target() copies", "local target helpers"], 0)
    files = set()
    for path in sources():
        text = path.read_text(encoding="utf-8", errors="replace")
        lines = text.splitlines()
        for number, line in enumerate(lines):
            code = line.split("//")[0]
            asks = code.count("targetSystem()")
            counts["targetSystem() calls"] += asks
            if asks:
                files.add(path)
            counts["hasRunTarget() calls"] += code.count("hasRunTarget()")
            if IF_ON_TARGET.search(code) and TARGET_READ.search(code):
                counts["ifs on the target"] += 1
                if re.search(r"else\s+if\s*\(", code):
                    counts["else-if chains on the target"] += 1
            elif IF_ON_TARGET.search(code) and "runTarget()" in code:
                counts["ifs on a profile fact"] += 1
            counts["case Sys... labels"] += len(re.findall(r"\bcase\s+Sys[A-Z0-9]+\b", code))
            if re.search(r"Enum_System\s+target\(\)\s*\{\s*return\s+taskSet\.targetSystem\(\);", code):
                counts["target() copies"] += 1
            elif LOCAL_HELPER.search(code):
                counts["local target helpers"] += 1
    for name, value in counts.items():
        print(f"{name:32} {value}")
    print(f"{'files asking targetSystem()':32} {len(files)}")


if __name__ == "__main__":
    main()
