"""The mutation sweep (run it as scripts/mutation_sweep.py): zqngen on mutated copies of the
end-to-end definitions and the examples, and on definitions drawn at random, each run's end
judged. One module per kind: members.py (members, keys and the kinds that change one place of a
definition), inside.py, texts.py, layout.py, trees.py (with tree_meaning.py); the runner and
judge they share (runner.py, judge.py), what they share about a definition and the conversion
tables (common.py, tables.py), and the command line (cli.py). --help says what each kind does."""
