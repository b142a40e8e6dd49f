"""- "layout": random map groups on every target family (LAYOUT_RUNS_PER_TARGET each), under the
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
  bytes is an alarm before its parts are read. The maps' named variables give their edit orders
  1 to their number; now and then one map's take another shape (layout_edit_orders: none, another
  order, later occurrences giving the same; or, refused at the variable, one missing, one given
  twice, one out of range, a later occurrence giving its own). Where the reader refuses another field
  first (one the run drew at an edge), the run goes on as a refused one. Every refusal must name
  a field of a map (a path under its fields[i]) or a map's start or size, and a fix: its advice
  (from its last ": give", "; flag" ...) is split into its alternatives ("column N or a length of
  M": two; "a length of N and column M": one of two changes; "a length of N; or row R and column
  M": two, after "; or" where an alternative joins changes; LAYOUT_CHANGES: a column, a length,
  an even length, a textPosition, an occurrence or the field's own, the mixed flag, an edit order
  or none, no edit order on the map's variables, a map's start row and column and size), and each alternative is applied alone, its changes together, in a
  run of its own: a second refusal of the same field (or map), any key, is an alarm, and so is a
  refusal none of whose alternatives names a change ("move it to another row", an overlap naming
  nothing); a refusal of another field is followed the same way (LAYOUT_FIX_STEPS in a row), and
  a run that then ends at 0 or 4 is checked like any other. The closing note says how many runs
  drew each shape (the shapes added last marked as new) and how many alternatives were followed,
  by their changes. About 3,080 runs (--layout-runs per target family; --layout-first numbers the
  first run, whose number seeds it, so that later numbers draw other maps): 40 minutes with
  --jobs 3 and --cobc on a busy machine (most runs follow a refusal's advice, a run each). The kind alone:
  scripts/mutation_sweep.py --match layout --jobs 3 --cobc

"""

import collections
import glob
import json
import os
import random
import re
import tempfile

from .common import ALARMS, ROOT, TARGETS, with_target
from .judge import FMW_RECORD, cobol_alarm
from .runner import generate_in
from .tables import TEXT_TABLES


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


# Of the runs, the share whose edit orders of one map take another shape than 1 to the number of
# its variables (layout_edit_orders).
LAYOUT_EDIT_ORDER_SHARE = 0.12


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
    # Drawn by a generator of its own, so that the other draws of a run stay as they were.
    refusal = layout_edit_orders(random.Random(repr(rng.getstate())), maps, refusal, shapes["drawn"])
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


def layout_edit_orders(rng, maps, refusal, drawn):
    """Numbers the named variables of every map 1 to their number on their occurrence 1, as
    layout_fields numbers its own (the fields the probes and the refused shapes add go on from
    there; a second field claiming a variable's occurrence 1 carries its number, as a copy of the
    field does), then, now and then, draws one map's edit orders in another shape: "none" (the
    map numbers its variables by position), "another order", "later occurrence the same" (sound);
    "missing" (one variable gives none), "twice" (a variable gives another's number), "out of
    range", "later occurrence its own" (refused at that variable's field, where no other refusal
    is drawn). Returns the refusal the run expects."""
    named = lambda field: "variable" in field and field["variable"].get("name")
    for layout in maps:
        firsts = {}
        for field in layout["fields"]:
            if named(field) and field["variable"].get("occurrence", 0) <= 1:
                firsts.setdefault(field["variable"]["name"], field)
        number = max((f["variable"].get("editOrder", 0) for f in firsts.values()), default=0)
        for field in firsts.values():
            if "editOrder" not in field["variable"]:
                number += 1
                field["variable"]["editOrder"] = number
        for field in layout["fields"]:
            if named(field) and field["variable"].get("occurrence", 0) <= 1:
                field["variable"]["editOrder"] = firsts[field["variable"]["name"]]["variable"]["editOrder"]
    if rng.random() >= LAYOUT_EDIT_ORDER_SHARE:
        return refusal
    k = rng.randrange(len(maps))
    fields = maps[k]["fields"]
    firsts = []  # the first field of each named variable that claims its occurrence 1
    for i, f in enumerate(fields):
        if named(f) and f["variable"].get("occurrence", 0) <= 1 and all(
                fields[j]["variable"]["name"] != f["variable"]["name"] for j in firsts):
            firsts.append(i)
    laters = [i for i, f in enumerate(fields) if named(f) and f["variable"].get("occurrence", 0) > 1]
    shapes = ["none", "out of range"] + (["another order", "missing", "twice"] if len(firsts) > 1 else []) + (
        ["later occurrence the same", "later occurrence its own"] if laters else [])
    if not firsts or refusal:
        shapes = [shape for shape in shapes if shape in ("none", "another order", "later occurrence the same")]
    if not firsts:
        return refusal
    shape = rng.choice(shapes)
    where = "print map" if maps[k]["print"] else "terminal map"
    drawn.add(f"new: edit orders: {shape} ({where})")
    variable = lambda i: fields[i]["variable"]
    first_of = lambda i: next(j for j in firsts if variable(j)["name"] == variable(i)["name"])
    if shape == "none":
        for field in fields:
            field.get("variable", {}).pop("editOrder", None)
    elif shape == "another order":
        numbers = [variable(i)["editOrder"] for i in firsts]
        rng.shuffle(numbers)
        for i, number in zip(firsts, numbers):
            variable(i)["editOrder"] = number
        for i, field in enumerate(fields):
            if named(field) and i not in firsts and "editOrder" in field["variable"]:
                field["variable"]["editOrder"] = variable(first_of(i))["editOrder"]
    elif shape == "later occurrence the same":
        for i in laters:
            variable(i)["editOrder"] = variable(first_of(i))["editOrder"]
    elif shape == "missing":
        i = rng.choice(firsts)
        del variable(i)["editOrder"]
        return {"shape": f"edit order {shape}", "map": k, "index": i, "key": "variable", "words": [variable(i)["name"]]}
    elif shape == "twice":
        a, b = sorted(rng.sample(firsts, 2))
        variable(b)["editOrder"] = variable(a)["editOrder"]
        return {"shape": f"edit order {shape}", "map": k, "index": b, "key": "variable.editOrder",
                "words": [variable(a)["name"], variable(b)["name"]]}
    elif shape == "out of range":
        i = rng.choice(firsts)
        variable(i)["editOrder"] = rng.choice([len(firsts) + 1, len(firsts) + rng.randint(2, 40), -1, 32767])
        return {"shape": f"edit order {shape}", "map": k, "index": i, "key": "variable.editOrder",
                "words": [variable(i)["name"]]}
    elif shape == "later occurrence its own":
        i = rng.choice(laters)
        own = variable(first_of(i))["editOrder"]
        variable(i)["editOrder"] = rng.choice([n for n in range(1, len(firsts) + 2) if n != own])
        return {"shape": f"edit order {shape}", "map": k, "index": i, "key": "variable.editOrder",
                "words": [str(own)]}
    return refusal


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
# field of its variable has), the mixed flag in place of dbcs, its text cut to its first bytes,
# its variable's edit order or none; a map's: its start row and column and its size, "at most"
# taken as a bound of the value the map has, and no edit order on any of its variables. An alternative that names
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
                  ("field", "editOrder", r"\bthe edit order (-?\d+)"),
                  ("field", "no editOrder", r"\bno edit order\b"),
                  ("map", "no editOrders", r"\bno variable of map \S+ an edit order\b"),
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
        if where == "map" and change == "no editOrders":
            for field in member["fields"]:
                field.get("variable", {}).pop("editOrder", None)
            continue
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
        elif "variable" in field and change == "editOrder":
            field["variable"]["editOrder"] = value
        elif "variable" in field and change == "no editOrder":
            field["variable"].pop("editOrder", None)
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
