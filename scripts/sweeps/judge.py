"""The checks of a run's end that several kinds share: its programs under the GnuCOBOL check,
the preparation commands' parentheses, the shift codes of its COBOL parts and FMW sources, the
lines of its parts control files, control characters in its COBOL parts, a value cut in its
parts; and the group an alarm is listed in."""

import glob
import os
import re
import subprocess

from .common import BATCH_TARGETS, MONITOR_TARGETS, controls_of


# The targets whose programs the GnuCOBOL check reads: all but the midrange system.
CHECKED_TARGETS = BATCH_TARGETS | MONITOR_TARGETS | {"QDBVS", "JRW", "ZVDTL"}


def cut_value(value, out, said):
    """Whether a part holds the beginning of a distinct text value (distinct()) more often than the
    whole of it: the value was cut somewhere. Literals and words continued on the next line, and
    comment lines that go on in the next comment line, are joined first;
    a name the run said it replaces by a COBOL name of its own (message 56) is not cut."""
    if not isinstance(value, str) or len(value) < 4 or not value.startswith("QZ") or f"Name {value} is replaced" in said:
        return None
    begin, whole = value[:4].encode(), value.encode()
    for part in glob.glob(os.path.join(out, "**", "*"), recursive=True):
        if not os.path.isfile(part) or part.endswith(".cobc.cbl"):
            continue
        with open(part, "rb") as file:
            content = file.read()
        if begin not in content:
            continue
        joined = re.sub(rb"[ ]*\r?\n[ 0-9]{6}(-[ ]*[\"']?|\*[ ]*)", b"", content)
        if joined.count(begin) > joined.count(whole):
            return f"cut value {value[:12]}... ({len(value)} bytes) in {os.path.basename(part)}"
    return None


def preparation_alarm(out):
    """What a run wrote under the folder that breaks a line of a parts control file or an operand of the
    preparation commands, or None: a :symparm line that is not `:symparm symbol=NAME
    value="VALUE".` with NAME free of blanks, "=" and quotation marks and VALUE of quotation
    marks, a line of a parts control file that starts with neither ":" nor a blank (a line split
    by a line feed), a line of the preparation commands whose parentheses do not balance."""
    symparm = re.compile(r':symparm symbol=[^ ="]+ value="[^"]*"\.$')
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        extension = os.path.splitext(part)[1].upper()
        if extension not in (".PCF", ".PRP") or not os.path.isfile(part):
            continue
        with open(part, "rb") as file:
            lines = file.read().decode("latin-1").split("\n")
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\r")
            if not line:
                continue
            where = f"{os.path.basename(part)} line {number}: {line[:80]!r}"
            if extension == ".PCF" and line.startswith(":symparm") and not symparm.match(line):
                return f"a broken :symparm line ({where})"
            if extension == ".PCF" and line[0] not in ": ":
                return f"a parts control file line split ({where})"
            depth = 0
            for c in line if extension == ".PRP" and not line.startswith("#") else "":
                depth += {"(": 1, ")": -1}.get(c, 0)
                if depth < 0:
                    break
            if depth != 0:
                return f"an operand of the preparation commands cut or left open ({where})"
    return None


def cobol_alarm(checker, document, out):
    """The first diagnostic of the GnuCOBOL check on the programs the run wrote, or None. Only
    runs whose every Control request names a checked target, all of them monitors or none, are
    checked; the monitors' programs are read with what the monitor's translator declares."""
    controls = controls_of(document)
    targets = {control.get("targSys") for control in controls}
    if not controls or not targets <= CHECKED_TARGETS:
        return None
    monitor = bool(targets & MONITOR_TARGETS)
    if monitor and not targets <= MONITOR_TARGETS:
        return None
    dialect = "mf" if any(control.get("cobolVendor") in ("MF", 2) for control in controls) else "ibm"
    programs = sorted(glob.glob(os.path.join(out, "**", "*.CBL"), recursive=True) +
                      glob.glob(os.path.join(out, "**", "*.CCP"), recursive=True))
    if not programs:
        return None
    options = ["--dialect", dialect] + (["--monitor"] if monitor else [])
    done = subprocess.run([checker] + options + programs, capture_output=True, text=True, errors="replace",
                          timeout=600)
    if done.returncode == 0:
        return None
    first = (done.stdout + done.stderr).strip().splitlines()[:1]
    return "GnuCOBOL: " + (os.path.basename(first[0]) if first else f"check failed ({done.returncode})")


# The parts whose lines the shift-code check reads: COBOL programs and copybooks (lines in the
# workstation code page, ended by LF) and FMW sources (80-byte records in the host code page).
COBOL_PART_EXTENSIONS = (".CBL", ".CCP", ".CPY")


FMW_RECORD = 80


def shift_code_problem(line, host):
    """What is wrong with the shift codes of one line, or None: every shift-out closed by a
    shift-in on the same line, no shift-in without an open run, no shift-out inside a run, no
    empty pair and no run of an odd number of bytes (a double-byte character cut); in a line of
    the host code page no X'3F', the host's substitute byte (in the workstation code page that
    byte is the question mark)."""
    run = None
    for at, byte in enumerate(line):
        if byte == 0x0E:
            if run is not None:
                return "a shift-out inside a run"
            run = at
        elif byte == 0x0F:
            if run is None:
                return "a shift-in without a run"
            if at == run + 1:
                return "an empty shift-out/shift-in pair"
            if (at - run - 1) % 2:
                return "a run of an odd number of bytes"
            run = None
        elif host and byte == 0x3F and run is None:
            return "X'3F', the host's substitute byte"
        elif host and byte == 0x3F:
            return "X'3F', the host's substitute byte, in a run"
    return "a shift-out not closed on its line" if run is not None else None


def shift_code_alarm(out):
    """The first line of a COBOL part or FMW source the run wrote whose shift codes are not
    balanced on the line (shift_code_problem), or None."""
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        extension = os.path.splitext(part)[1].upper()
        if not os.path.isfile(part) or part.endswith(".cobc.cbl"):
            continue
        if extension in COBOL_PART_EXTENSIONS:
            host = False
        elif extension == ".FMW":
            host = True
        else:
            continue
        with open(part, "rb") as file:
            content = file.read()
        lines = ([content[at:at + FMW_RECORD] for at in range(0, len(content), FMW_RECORD)] if host
                 else content.split(b"\n"))
        for number, line in enumerate(lines, 1):
            problem = shift_code_problem(line, host)
            if problem:
                return f"{problem} in a line of a {extension} part ({os.path.basename(part)} line {number}: {line[:80]!r})"
    return None


# The lines of a parts control file: the user line, a line per symbolic parameter, and the lines
# of each part's entry (its name and kind; its folder, date and time; a COBOL source's
# preparation steps).
PARTS_CONTROL_LINES = [re.compile(rb'^:userid="[^"]*"\.$'), re.compile(rb'^:symparm symbol=[^ ="]+ value="[^"]*"\.$'),
                       re.compile(rb"^:part name=\S+ type=\S* system=\S*( language=\S+)?$"),
                       re.compile(rb'^ pwspath="[^"]*" date="[^"]*" time="[^"]*"\.?$'),
                       re.compile(rb"^ txmrprep=[YN]  sqlprep=\S* dbcsprep=\S*\.$")]


def parts_control_alarm(out):
    """The first line of a parts control file the run wrote that is none of its line forms
    (PARTS_CONTROL_LINES: a quotation mark ending a value early, a line end splitting a line), or
    whose shift codes are not balanced on the line, or None."""
    for part in sorted(glob.glob(os.path.join(out, "**", "*.PCF"), recursive=True)):
        with open(part, "rb") as file:
            lines = file.read().split(b"\n")
        for number, line in enumerate(lines, 1):
            line = line.rstrip(b"\r")
            if not line and number == len(lines):
                continue
            where = f"{os.path.basename(part)} line {number}: {line[:80]!r}"
            if not any(form.match(line) for form in PARTS_CONTROL_LINES):
                return f"a line of the parts control file broken ({where})"
            problem = shift_code_problem(line, False)
            if problem:
                return f"{problem} in a line of the parts control file ({where})"
    return None


def line_control_alarm(out):
    """The first line of a COBOL part the run wrote that holds a control character other than the
    shift codes (a byte below 32, or 127), or that does not open with the six columns of the
    sequence area (blanks or digits: a line a line end split), or None."""
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        if os.path.splitext(part)[1].upper() not in COBOL_PART_EXTENSIONS or not os.path.isfile(part) \
                or part.endswith(".cobc.cbl"):
            continue
        with open(part, "rb") as file:
            lines = file.read().split(b"\n")
        for number, line in enumerate(lines, 1):
            line = line.rstrip(b"\r")
            if line and not re.match(rb"[ 0-9]{6}", line):
                return (f"a line split in a {os.path.splitext(part)[1].upper()} part ({os.path.basename(part)} "
                        f"line {number}: {line[:80]!r})")
            bad = re.search(rb"[\x00-\x0c\x10-\x1f\x7f]", line)
            if bad:
                return (f"the control character X'{bad.group(0)[0]:02X}' in a line of a "
                        f"{os.path.splitext(part)[1].upper()} part ({os.path.basename(part)} line {number}: {line[:80]!r})")
    return None


# Parts that hold no lines of text: format modules and object decks (bytes a loader reads), and
# FMW sources, records of 80 bytes in the host code page (shift_code_alarm reads those).
UNLINED_PART_EXTENSIONS = (".FMT", ".OBJ", ".FMW")


def text_line_alarm(out):
    """The first line of a text part the run wrote (every part but UNLINED_PART_EXTENSIONS) that
    holds a control character other than the shift codes (a byte below 32 but a line's own CR
    before its LF, or 127), or None: a text with a control character is refused or written
    without it, in every part alike."""
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        if not os.path.isfile(part) or part.endswith(".cobc.cbl") \
                or os.path.splitext(part)[1].upper() in UNLINED_PART_EXTENSIONS:
            continue
        with open(part, "rb") as file:
            lines = file.read().split(b"\n")
        for number, line in enumerate(lines, 1):
            bad = re.search(rb"[\x00-\x0c\x10-\x1f\x7f]|\r(?!$)", line)
            if bad:
                return (f"the control character X'{bad.group(0)[0]:02X}' in a line of {os.path.basename(part)} "
                        f"(line {number}: {line[:80]!r})")
    return None


# The paragraphs of the identification division whose entry is a comment, no literal; the
# programs write "DATE WRITTEN." with a blank, as their heading does.
COMMENT_ENTRY = re.compile(rb"\s*(AUTHOR|INSTALLATION|DATE[- ]WRITTEN|DATE-COMPILED|SECURITY|REMARKS)\.")


def literal_alarm(out):
    """The first line of a COBOL part the run wrote whose literal is left open at the line's end
    (column 72) without a continuation line (a "-" in column 7) that goes on with the literal's
    delimiter, or None. A delimiter doubled inside a literal stands for itself."""
    for part in sorted(glob.glob(os.path.join(out, "**", "*"), recursive=True)):
        if os.path.splitext(part)[1].upper() not in COBOL_PART_EXTENSIONS or not os.path.isfile(part) \
                or part.endswith(".cobc.cbl"):
            continue
        with open(part, "rb") as file:
            lines = file.read().split(b"\n")
        opened, since = None, 0
        for number, line in enumerate(lines, 1):
            line = line.rstrip(b"\r")
            indicator, text = line[6:7], line[7:72]
            if indicator in (b"*", b"/") or not line.strip() or COMMENT_ENTRY.match(text):
                if opened is not None:
                    break
                continue
            at = 0
            if opened is not None:
                body = text.lstrip(b" ")
                if indicator != b"-" or body[:1] != opened:
                    break
                at = len(text) - len(body) + 1
            elif indicator == b"-" and text.lstrip(b" ")[:1] in (b'"', b"'"):
                return (f"a continuation line that opens a literal no line left open in {os.path.basename(part)} "
                        f"(line {number}: {line[:80]!r})")
            while at < len(text):
                byte = text[at:at + 1]
                if opened is None:
                    if byte in (b'"', b"'"):
                        opened, since = byte, number
                elif byte == opened:
                    if text[at + 1:at + 2] == opened:
                        at += 1
                    else:
                        opened = None
                at += 1
        else:
            if opened is None:
                continue
        left = lines[since - 1].rstrip(b"\r")[:80]
        return f"a literal left open at the end of line {since} of {os.path.basename(part)} ({left!r})"
    return None


def group_of(alarm):
    """The message without the names the mutation put into it."""
    text = re.sub(r"( part) \(.*\)$", r"\1", alarm)  # the shift-code check's part, line and bytes
    # The layout kind's fixes followed before an alarm, and the refusal they came from.
    text = re.sub(r" \(after the fix .*$", "", text, flags=re.S)
    if text.startswith("layout: "):
        # The layout kind's map, row and contents, the texts and places its refusals name.
        text = re.sub(r" \(map .*\)$", "", text)
        text = re.sub(r'"[^"]*"', '"..."', text)
        text = re.sub(r"\[\d+\]", "[N]", text)
        text = re.sub(r"\b\d+\b", "N", text)[:150]
    text = re.sub(r"\bline \d+", "line N", text)
    text = re.sub(r"\b(?!ZQN)[A-Z][A-Z0-9#@$-]{1,}\b", "X", text)
    return re.sub(r"\d{3,}", "N", text)
