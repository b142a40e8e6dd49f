"""Running zqngen on a definition: one mutated definition and the judging of its end (the kinds
that change an end-to-end definition or an example), and the definitions moved to every target
family that run as they stand there, which the inside and texts kinds change."""

import collections
import concurrent.futures
import json
import os
import re
import subprocess
import tempfile

from .common import ALARMS, GENERATION_KEYS, ROOT, TARGETS, controls_of, with_target
from .judge import cobol_alarm, cut_value, line_control_alarm, parts_control_alarm, preparation_alarm, shift_code_alarm
from .members import REFUSED_KINDS


# Definitions too large to be generated thousands of times, left out of the kind.
INSIDE_SKIPPED = ("line_tags_scaled", "batch_programs")


def generate_in(zqngen, document, folder, output="out"):
    """Runs zqngen on the document in the folder, its parts into out/ (or the folder `output`
    names; None: the genOut of the document, from the folder): what it said and its exit."""
    definition = os.path.join(folder, "run.json")
    with open(definition, "w") as file:
        json.dump(document, file)
    try:
        where = ["-o", os.path.join(folder, output)] if output is not None else []
        done = subprocess.run([zqngen] + where + [definition], cwd=folder,
                              capture_output=True, text=True, errors="replace", timeout=120)
        return done.stdout + done.stderr, done.returncode
    except subprocess.TimeoutExpired:
        return "timed out", -1


_KEPT = {}


def kept_variants(arguments, checker, sources):
    """The definitions, each moved to every target family (its Control requests moved there), that
    run as they stand there: at 0 or 4, their programs passing the GnuCOBOL check with --cobc.
    The two largest definitions are left out. Worked out once for the kinds that share them."""
    if "kept" in _KEPT:
        return _KEPT["kept"]
    variants = []
    for source in sources:
        name = os.path.relpath(source, ROOT)
        if any(skipped in name for skipped in INSIDE_SKIPPED):
            continue
        with open(source) as file:
            text = file.read()
        document = json.loads(text)
        native = next((c.get("targSys") for c in controls_of(document)), None)
        native = "QDBVS" if native == "QDB/VS" else native
        for target in TARGETS:
            if target == native:
                variants.append((name, text, target))
            elif native is not None:
                copied = json.loads(text)
                with_target(target)(copied)
                variants.append((f"{name}@{target}", json.dumps(copied), target))
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(arguments.jobs, 4)) as pool:
        baselines = list(pool.map(run_mutation, [(arguments.zqngen, checker, name, text, "baseline", lambda copied: None)
                                        for name, text, _ in variants]))
    _KEPT["kept"] = kept = [variant for variant, (_, _, status, alarm, _) in zip(variants, baselines) if status in (0, 4) and alarm is None]
    print(f"{len(kept)} of {len(variants)} definitions on their targets run as they stand", flush=True)
    return kept


def candidates_by_key(kept, mutations):
    """The runs `mutations` makes of each kept definition, by the mutation's key and then by target:
    (does not generate, name, text, description, change, info), so that sorting puts a definition
    that generates first."""
    candidates = collections.defaultdict(lambda: collections.defaultdict(list))
    for name, text, target in kept:
        document = json.loads(text)
        generates = any(isinstance(task, dict) and any(key in task for key in GENERATION_KEYS)
                        for task in document.get("tasks", []))
        for description, change, info in mutations(document):
            candidates[info["key"]][target].append((not generates, name, text, description, change, info))
    return candidates


def run_mutation(job):
    """Runs one mutated definition of the kinds that change an end-to-end definition or an example
    (all but texts, layout and trees) and judges its end: what it ran, its exit, its alarm and its note."""
    info = job[6] if len(job) > 6 else None
    zqngen, checker, source, text, description, change = job[:6]
    document = json.loads(text)
    change(document)
    note = None
    # A change may name the output folder (-o) the run writes into, or None for the document's
    # genOut: the preparation kind's.
    output = getattr(change, "output", "out")
    with tempfile.TemporaryDirectory(prefix="zqnsweep") as folder:
        text, status = generate_in(zqngen, document, folder, output)
        alarm = next((line for line in text.splitlines() if any(a in line for a in ALARMS)), None)
        if alarm is None and status < 0:
            alarm = f"ended by signal {-status}"
        if alarm is None and description.startswith("domain ") and status in (0, 4):
            alarm = f"a value outside its field's domain ended at {status}"
        if alarm is None and description.startswith("shift inside ") and status in (0, 4):
            alarm = f"a shift code inside a run was taken, ending at {status}"
        if alarm is None and description.startswith("preparation ") and status in (0, 4):
            alarm = preparation_alarm(folder)
        if alarm is None and description.startswith("shift pair ") and status in (0, 4):
            alarm = shift_code_alarm(os.path.join(folder, "out"))
        if alarm is None and description.startswith(REFUSED_KINDS) and status != 2:
            said = next((line for line in text.splitlines() if line.strip()), "")
            alarm = f"a text no writer holds ended at {status}: {said}"
        if alarm is None and checker and status in (0, 4):
            alarm = cobol_alarm(checker, document, os.path.join(folder, output) if output is not None else folder)
        if alarm is not None and info is not None:
            alarm = f"{info['key'][0]}.{info['key'][1]}: {alarm}"
        if alarm is None and info is not None:
            field = info["key"][1]
            if status in (0, 4):
                out = os.path.join(folder, "out")
                alarm = cut_value(info["value"], out, text) or parts_control_alarm(out) or line_control_alarm(out)
                alarm = alarm and f"{info['key'][0]}.{field}: {alarm}"
            lines = [line for line in text.splitlines() if line.strip()]
            first = re.sub(r"\S*zqnsweep\w*/", "", next((line for line in lines if re.search(r"ZQN\d{4}[SEU]", line)),
                                                          lines[0] if lines else ""))
            if status == 2 and not re.search(r"\b" + re.escape(field) + r"\b", text):
                note = f"{info['key'][0]}.{field} refused without naming the field: {first}"
            elif status not in (0, 2, 4):
                note = f"{info['key'][0]}.{field} ended at {status}: {first}"
    return source, description, status, alarm, note