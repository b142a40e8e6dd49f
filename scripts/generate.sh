#!/usr/bin/env bash
# Builds the generator and generates each shipped example into a folder of its own,
# out/<example>/ (out/batch_application/, out/map_group/ ...): two examples may write parts of
# the same name (PAYROLL.CBL on HXABATCH and on RXMDS), and each folder's parts control file
# (<run>.PCF) lists exactly the parts beside it. README.md says what each folder holds.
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
status=0
for example in examples/*.json; do
  name=$(basename "$example" .json)
  # A folder of an earlier run is emptied first, so that it holds this run's parts alone.
  rm -rf "out/$name"
  mkdir -p "out/$name"
  echo "== $example -> out/$name/"
  # Return code 4 is a run that warns (a table part that the target's table preparation makes).
  build/default/bin/zqngen -o "out/$name" "$example" || {
    code=$?
    echo "$example ended with return code $code"
    if [ "$code" -gt 4 ]; then status=1; fi
  }
done
exit "$status"
