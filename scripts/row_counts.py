#!/usr/bin/env python3
"""Counts the facts that the row tables of the writers are written under.

Run from the repository root (or give it as the first argument); with -v one line per file
follows. Tests and build trees are not counted. Per file with rows that carry a condition:

  row facts        the bits the file defines (`1u << n`, a plain number in an enum or constant,
                   `When::fact(n)`) that its rows ask, directly or through a named condition
  negated twins    facts that only say the opposite of another one: "kNoX"/"kNotX" beside "kX",
                   or the second of a pair chosen as `holds ? kX : kY`
  repeated masks   conditions of two or more facts written out on two or more rows

The counts are read from the text with patterns, so they measure, they do not prove.
"""
import collections
import pathlib
import re
import sys

args = [a for a in sys.argv[1:] if a != "-v"]
VERBOSE = "-v" in sys.argv[1:]
ROOT = pathlib.Path(args[0] if args else ".")
SKIP = {"build", "tests", "fuzz", ".git"}

ROW = re.compile(r'\{\s*(?:Targets::\w+(?:\s*[-+|]\s*[\w:{}]+)*|k\w+|TargetSet\{[^}]*\})\s*,\s*([^{};"]*?)\s*,\s*col\(')
FACT = re.compile(r"\b(k[A-Z]\w*)\s*=\s*(?:1u?\s*<<\s*\d+|\d+u?\b|When::fact\(\d+\))")
NAMED = re.compile(r"constexpr When (k\w+) = ([^;]*);")
NAME = re.compile(r"\bk[A-Z]\w*")
TWIN = re.compile(r"k(?:No|Not)([A-Z]\w*)")
PAIR = re.compile(r"\?\s*(k[A-Z]\w*)\s*:\s*(k[A-Z]\w*)")


def mentions(name, text):
    return re.search(r"\b%s\b" % name, text) is not None


def count(path):
    text = path.read_text(encoding="utf-8", errors="replace")
    conditions = [c.strip() for c in ROW.findall(text)]
    conditions = [c for c in conditions if c not in ("0", "0u", "When()")]
    if not conditions:
        return None
    facts = set(FACT.findall(text))
    asked = {f for f in facts if any(mentions(f, c) for c in conditions)}
    for name, expression in NAMED.findall(text):
        if any(mentions(name, c) for c in conditions):
            asked |= {f for f in facts if mentions(f, expression)}
    twins = {f for f in asked if (m := TWIN.fullmatch(f)) and "k" + m.group(1) in facts}
    twins |= {b for a, b in PAIR.findall(text) if a in asked and b in asked}
    masks = collections.Counter(c for c in conditions if len(NAME.findall(c)) >= 2)
    repeated = {c: n for c, n in masks.items() if n >= 2}
    return len(asked), sorted(twins), repeated


def main():
    totals = collections.Counter()
    for path in sorted(ROOT.rglob("*.cpp")):
        if SKIP.intersection(path.relative_to(ROOT).parts):
            continue
        found = count(path)
        if found is None:
            continue
        facts, twins, repeated = found
        totals["files with row conditions"] += 1
        totals["row facts"] += facts
        totals["negated twins"] += len(twins)
        totals["repeated masks"] += len(repeated)
        totals["rows with a repeated mask"] += sum(repeated.values())
        if VERBOSE:
            print("%s: facts %d, twins %s, repeated %s" % (path.relative_to(ROOT), facts, twins, repeated))
    for measure in ("files with row conditions", "row facts", "negated twins", "repeated masks",
                    "rows with a repeated mask"):
        print("%-26s %d" % (measure, totals[measure]))


if __name__ == "__main__":
    main()
