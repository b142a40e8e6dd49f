#!/usr/bin/env bash
# Times zqngen on definitions of growing size (a benchmark, not a test): each run defines the
# members, analyses the application and writes its program. For each N the definition comes
# from scripts/gen_scaled_definition.py; the table shows N, the wall time,
# the peak resident memory and the run's exit status, then the fitted exponents of time and
# memory over N between N = 256 and N = 2048 (1.0: linear growth).
#
#   scripts/bench.sh [N ...]        default N: 64 128 256 512 1024 2048
#   ZQNGEN=path/to/zqngen scripts/bench.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
zqngen="${ZQNGEN:-$root/build/default/bin/zqngen}"
if [ ! -x "$zqngen" ]; then
  echo "bench.sh: $zqngen is not built (cmake --build --preset default)" >&2
  exit 2
fi
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(64 128 256 512 1024 2048)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '%6s %10s %10s %6s\n' N seconds peakKB status
results="$work/results"
: >"$results"
for n in "${sizes[@]}"; do
  python3 "$root/scripts/gen_scaled_definition.py" "$n" "$work/def$n.json"
  start=$(date +%s.%N)
  status=0
  /usr/bin/time -f '%M' -o "$work/rss" "$zqngen" -o "$work/out$n" "$work/def$n.json" \
    >/dev/null 2>"$work/err$n" || status=$?
  end=$(date +%s.%N)
  seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
  rss=$(tail -n 1 "$work/rss")
  printf '%6d %10s %10s %6d\n' "$n" "$seconds" "$rss" "$status"
  echo "$n $seconds $rss" >>"$results"
  rm -rf "$work/out$n" "$work/def$n.json"
done

# Least-squares slope of log(value) over log(N), for the sizes 256 to 2048.
awk '
  $1 >= 256 && $1 <= 2048 {
    x = log($1); k++
    sx += x; sxx += x * x
    t = log($2 > 0 ? $2 : 0.001); st += t; sxt += x * t
    m = log($3); sm += m; sxm += x * m
  }
  END {
    if (k < 2) { print "fewer than two sizes between 256 and 2048: no exponent"; exit }
    d = k * sxx - sx * sx
    printf "exponent of time over N (256..2048):   %.2f\n", (k * sxt - sx * st) / d
    printf "exponent of memory over N (256..2048): %.2f\n", (k * sxm - sx * sm) / d
  }' "$results"
