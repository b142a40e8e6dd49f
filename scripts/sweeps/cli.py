"""The command line of the mutation sweep (scripts/mutation_sweep.py, scripts/sweeps/): what each
kind makes (its module's docstring says it, and --help shows them in turn), the runs of every kind
made and run side by side, and the closing lists of alarms and notes by group.
"""

import argparse
import collections
import concurrent.futures
import glob
import json
import os

from .common import ALARMS, ROOT, TARGETS
from .inside import inside_jobs
from .judge import cobol_alarm, group_of
from .layout import LAYOUT_RUNS_PER_TARGET, layout_closing_note, layout_jobs, run_layout
from .members import mutations, request_mutations, statement_mutations
from .runner import generate_in, run_mutation
from .tables import TEXTS_LEAD_BYTES, on_table
from .texts import lost_alarms, run_texts, texts_jobs
from . import inside, layout, members, texts, trees

# The trees kind as --help lists it (scripts/sweeps/trees.py says what it draws and checks).
TREES = """- "trees": random statement trees on every target family, in applications of every type and
  context, their expressions and conditions read back from the programs (scripts/sweeps/trees.py
  says what they draw and what each run must end in). The kind alone (--zqngen names another build):
  scripts/mutation_sweep.py --match trees --jobs 4 --cobc
"""

# The end of --help: the GnuCOBOL check and how to run the sweep.
USAGE = """With --cobc, every program (a .CBL, or .CCP on DKWTXMR) of a target other than RXMDS that a run
ending at 0 or 4 writes goes through the tests' GnuCOBOL check (the program zqncobolcheck, built
beside zqngen): a definition the reader accepts must give programs a compiler takes, and a
program the check rejects is listed like an internal error.

Not part of the test suite (it runs thousands of generations); run it by hand after changing the
definition reader:

    scripts/mutation_sweep.py [--zqngen build/default/bin/zqngen] [--jobs 4] [--only NAME] [--match KIND] [--show 3] [--cobc]

The texts kind alone: scripts/mutation_sweep.py --match texts --jobs 4 --cobc
"""


def run(job):
    """Runs one job of any kind: what it ran, its exit, its alarm and its note."""
    info = job[6] if len(job) > 6 else None
    if info is not None and info.get("kind") == "texts":
        return run_texts(job)
    if info is not None and info.get("kind") == "layout":
        return run_layout(job)
    if info is not None and info.get("kind") == "trees":
        return trees.run_trees(job, generate_in, ALARMS, cobol_alarm)
    return run_mutation(job)


def main():
    parser = argparse.ArgumentParser(description=members.__doc__ + inside.__doc__ + texts.__doc__ + TREES + layout.__doc__ + USAGE,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--zqngen", default=os.path.join(ROOT, "build/default/bin/zqngen"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", help="only definitions whose file name holds this")
    parser.add_argument("--match", action="append",
                        help="only mutations whose description starts with this (\"dataType\", \"bytes\", ...); repeatable")
    parser.add_argument("--show", type=int, default=3, help="runs shown per group")
    parser.add_argument("--per-file", type=int, default=800,
                        help="at most this many mutations of one definition, evenly spread over its list")
    parser.add_argument("--texts-lead-bytes", action="store_true",
                        help="texts kind: give a double-byte table's lead bytes as leadByteRanges instead of leaving them out")
    parser.add_argument("--tree-runs", type=int, help="trees kind: runs on every target (default 3000)")
    parser.add_argument("--tree-first", type=int, default=0,
                        help="trees kind: the number of each target's first run (the runs' seeds go on from it)")
    parser.add_argument("--layout-runs", type=int, default=0,
                        help=f"layout kind: runs per target family (default {LAYOUT_RUNS_PER_TARGET})")
    parser.add_argument("--layout-first", type=int, default=0,
                        help="layout kind: the number of each target family's first run (the runs' seeds go on from it)")
    parser.add_argument("--cobc", action="store_true",
                        help="also run the GnuCOBOL check on every program (but RXMDS's) a run ending at 0 or 4 writes")
    arguments = parser.parse_args()
    if arguments.texts_lead_bytes:
        TEXTS_LEAD_BYTES.append(True)
    checker = None
    if arguments.cobc:
        checker = os.path.join(os.path.dirname(os.path.abspath(arguments.zqngen)), "zqncobolcheck")
        if not os.access(checker, os.X_OK):
            parser.error(f"{checker} is not built (cmake --build --preset default)")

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
        jobs.extend((arguments.zqngen, checker, name, text, description, change) for description, change in made[::step])
    if not arguments.match or any("inside".startswith(m) or m.startswith("inside") for m in arguments.match):
        jobs.extend(job for job in inside_jobs(arguments, checker, sources)
                    if not arguments.match or any(job[4].startswith(m) for m in arguments.match))
    if not arguments.match or any(m.startswith("texts") for m in arguments.match):
        jobs.extend(job for job in texts_jobs(arguments, checker, sources)
                    if not arguments.match or any(job[4].startswith(m) for m in arguments.match))
    if not arguments.match or any(m.startswith("layout") for m in arguments.match):
        jobs.extend(job for job in layout_jobs(arguments, checker)
                    if not arguments.match or any(job[4].startswith(m) for m in arguments.match))
    if not arguments.match or any(m.startswith("trees") for m in arguments.match):
        jobs.extend(job for job in trees.tree_jobs(arguments, checker, TARGETS)
                    if not arguments.match or any(job[4].startswith(m) for m in arguments.match))

    groups, notes, outcomes = collections.defaultdict(list), collections.defaultdict(list), collections.Counter()
    alarmed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(arguments.jobs, 4)) as pool:
        results = lost_alarms(jobs, list(pool.map(run, jobs)))
        # A texts run that alarms is set beside its definition under the table alone: where that
        # alarms too, the alarm is the table's, listed as such.
        alone = {}
        for job, (_, _, _, alarm, _) in zip(jobs, results):
            info = job[6] if len(job) > 6 else None
            if alarm and info and info.get("kind") == "texts":
                alone.setdefault((job[2], info["target"], info["table"]), (
                    job[0], job[1], job[2], job[3], f"texts baseline {info['table'] or 'default'}",
                    on_table(info["table"]), dict(info, value="", paths=[], containers=[], record="baseline", refused=False, taken=False,
                                                  field=info["table"] or "default", place="baseline")))
        baselines = dict(zip(alone, pool.map(run, list(alone.values()))))
    for job, (source, description, status, alarm, note) in zip(jobs, results):
        outcomes[status] += 1
        info = job[6] if len(job) > 6 else None
        if alarm and info and info.get("kind") == "texts":
            _, _, baseline_status, baseline, _ = baselines[(job[2], info["target"], info["table"])]
            if baseline_status == 2:
                # The definition itself does not stand under the table (a character set whose
                # double-byte blank the table's code page lacks): the run tries nothing.
                alarm, note = None, "the definition alone is refused under the table"
            elif baseline:
                alarm = [f"under the table alone: {a}" for a in baseline]
        alarmed += bool(alarm)
        for one in ([alarm] if isinstance(alarm, str) else alarm or []):
            groups[group_of(one)].append((source, description, status, one))
        if not alarm and note is not None:
            notes[group_of(note)].append((source, description, status, note))

    for group, runs in sorted(notes.items(), key=lambda item: -len(item[1])):
        print(f"{len(runs):5}  note: {group}")
        if ": refused: " in group:
            continue  # what the texts kind's refusals say: the group shows it
        for source, description, status, note in runs[:arguments.show]:
            print(f"         {source}: {description} (exit {status})\n           {note.strip()[:300]}")
    print("outcomes: " + ", ".join(f"{count} at {status}" for status, count in sorted(outcomes.items())))

    for group, runs in sorted(groups.items(), key=lambda item: -len(item[1])):
        print(f"{len(runs):5}  {group}")
        for source, description, status, alarm in runs[:arguments.show]:
            print(f"         {source}: {description} (exit {status})\n           {alarm.strip()}")
    for line in layout_closing_note(jobs) + trees.trees_closing_note(jobs):
        print(line)
    print(f"{len(jobs)} mutated definitions, {alarmed} runs reached an internal error, internal check, crash or "
          f"sanitizer report{', or wrote a program GnuCOBOL rejects' if checker else ''}, in {len(groups)} groups")
    return 1 if alarmed else 0
