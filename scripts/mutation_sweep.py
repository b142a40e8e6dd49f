#!/usr/bin/env python3
"""Runs the mutation sweep: zqngen on mutated copies of the end-to-end definitions and the
examples, and on definitions drawn at random, each run's end judged. The sweep is the package
scripts/sweeps/, one module per kind (members.py: members, keys and the kinds that change one
place; inside.py; texts.py; layout.py; trees.py), with the runner and judge they share
(runner.py, judge.py) and the command line (cli.py). --help says what each kind does."""
import sys

from sweeps.cli import main

if __name__ == "__main__":
    sys.exit(main())
