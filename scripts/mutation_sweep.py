#!/usr/bin/env python3
"""Runs the mutation sweep, the package scripts/sweeps/ (its __init__.py says what each module
holds; --help says what each kind does)."""
import sys

from sweeps.cli import main

if __name__ == "__main__":
    sys.exit(main())
