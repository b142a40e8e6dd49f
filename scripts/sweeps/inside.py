"""- "inside": for every field of the docs' field tables, values at the inside edges of its domain:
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
"""

import json
import re
import zlib

from .common import TARGETS, at, defined_names, documented_fields, documented_rows, renamed_everywhere, set_at, where
from .runner import candidates_by_key, kept_variants


# Values other than a field's widest or highest go to this many target families each, in turn.
INSIDE_TARGETS_PER_VALUE = 3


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
