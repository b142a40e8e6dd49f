#!/usr/bin/env python3
"""Counts how precisely the line tags of the example programs lead to the code that wrote them.

    tag_counts.py [ZQNGEN] [-v]

Runs every definition of examples/ through ZQNGEN (default build/default/bin/zqngen) with the
LINEINFO option on, each into a folder of its own, and reads the tags in columns 73-80 of the
COBOL parts written (.CBL, .CCP, .CPY). Prints per example and in total:

  lines            the tagged lines
  shared lines     lines whose tag more than 20 other lines of the same part carry as well, so
                   that the tag cannot lead a reader to the code of one line
  tags             the distinct tags

With -v the most shared tags of each example follow. A second run with another build of zqngen
shows what a change of the tagging did. The units whose writers span several source files are
counted from the units table of docs/ARCHITECTURE.md.
"""
import collections
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SHARED = 20  # a tag is shared when more than this many other lines carry it too
TAGGED = {".CBL", ".CCP", ".CPY"}


def line_info_on(definition):
    for task in definition["tasks"]:
        if "control" in task:
            task["control"]["useLineTrace"] = True
    return definition


def tags_of(folder):
    """Per part written under `folder`: the list of the tags of its lines."""
    parts = {}
    for path in sorted(folder.rglob("*")):
        if path.suffix not in TAGGED or not path.is_file():
            continue
        lines = path.read_bytes().decode("latin-1").splitlines()
        parts[path.name] = [line[72:80] for line in lines if len(line) == 80]
    return parts


def units_spanning_files():
    """The units of the units table whose row names more than one source file."""
    row = re.compile(r"^\| *([A-Z0-9]{8}) *\| *([A-Z0-9]{2}) *\| *(.*) \|$")
    remark = re.compile(r"\([^)]*\)")
    path = re.compile(r"[a-z0-9_]+/[A-Za-z0-9_./]+\.(?:cpp|h)")
    units = []
    in_units = False
    for line in (ROOT / "docs" / "ARCHITECTURE.md").read_text().splitlines():
        if line.startswith("## "):
            in_units = line == "## Units"
        match = row.match(line)
        if in_units and match and len(set(path.findall(remark.sub("", match.group(3))))) > 1:
            units.append(match.group(1))
    return units


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    verbose = "-v" in sys.argv[1:]
    zqngen = pathlib.Path(args[0] if args else ROOT / "build" / "default" / "bin" / "zqngen").resolve()
    total_lines = total_shared = 0
    with tempfile.TemporaryDirectory() as temp:
        for example in sorted((ROOT / "examples").glob("*.json")):
            folder = pathlib.Path(temp) / example.stem
            folder.mkdir()
            definition = folder / "run.json"
            definition.write_text(json.dumps(line_info_on(json.loads(example.read_text()))))
            subprocess.run([str(zqngen), "-o", str(folder / "out"), str(definition)], cwd=ROOT,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            lines = shared = 0
            tags = set()
            worst = collections.Counter()
            for part, part_tags in tags_of(folder / "out").items():
                counts = collections.Counter(part_tags)
                lines += len(part_tags)
                tags.update(part_tags)
                for tag, count in counts.items():
                    if count > SHARED + 1:
                        shared += count
                        worst[f"{part} {tag}"] = count
            total_lines += lines
            total_shared += shared
            print(f"{example.stem:28} lines {lines:6}  shared lines {shared:6}  tags {len(tags):5}")
            if verbose:
                for name, count in worst.most_common(5):
                    print(f"    {name}: {count} lines")
    print(f"{'total':28} lines {total_lines:6}  shared lines {total_shared:6}")
    spanning = units_spanning_files()
    print(f"units spanning several files: {len(spanning)}" + (f" ({', '.join(spanning)})" if spanning else ""))


if __name__ == "__main__":
    main()
