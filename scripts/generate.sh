#!/usr/bin/env bash
# Builds the generator and generates the shipped example applications into out/: the
# application program PAYROLL.CBL and the table program DEPTS.CBL of the table it uses, the
# application program ORDERS.CBL of the example that reaches a hierarchical database, the SQL
# example's program ORDSQL.CBL, the parts of the map group CUSTGP (CUSTGP.FMW, CUSTGP.CPY,
# CUSTGPFM.FMT and its mapping program CUSTGP.CBL), and the DKWTXMR and ZVDTL examples' programs,
# format modules, table program and build parts.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
# Only the program and the libraries it loads: the tests are not needed for a run.
cmake --build --preset default -j "$(nproc)" --target zqngen
if [ ! -x build/default/bin/zqngen ]; then
  echo "Generation is not built yet: the command-line program zqngen does not exist in this version."
  exit 0
fi
mkdir -p out
build/default/bin/zqngen -o out examples/batch_application.json
# The example of an application that reads and changes a hierarchical database: ORDERS.CBL.
build/default/bin/zqngen -o out examples/hdb_batch.json
# The example of an application that reads and changes an SQL table: ORDSQL.CBL.
build/default/bin/zqngen -o out examples/sql_application.json
# The example of a map group with a terminal map and a print map on QDBVS: CUSTGP.CBL and its parts.
build/default/bin/zqngen -o out examples/map_group.json
# An application, a map group and a table on DKWTXMR and on ZVDTL, with their build parts.
build/default/bin/zqngen -o out examples/dkwtxmr_application.json
build/default/bin/zqngen -o out examples/zvdtl_application.json
# The same members on HXBBATCH, HXBTXMR and RXMDS (with a message table and a data-description part).
build/default/bin/zqngen -o out examples/hxbbatch_application.json
build/default/bin/zqngen -o out examples/hxbtxmr_application.json
build/default/bin/zqngen -o out examples/rxmds_application.json
