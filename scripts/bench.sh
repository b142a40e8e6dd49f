#!/usr/bin/env bash
# Times zqngen on definitions of growing size (a benchmark, not a test): each run defines the
# members, analyses the application and writes its program. For each N the definition comes
# from scripts/gen_scaled_definition.py; the table shows N, the wall time, the processor time
# (user and system), the peak resident memory and the run's exit status, then the fitted
# exponents of time and memory over N from N = 256 up to the largest N given (1.0: linear
# growth).
#
# Two runs follow the sizes:
#   tables    N = 64 with 32768 rows in every table (a table-heavy definition)
#   HXABATCH  N = 2048 on the HXABATCH target, with the lines of the program it writes
# With BASELINE set, the other build runs the two as well and the table gives the ratio of its
# processor time to that of this build.
#
# Series of their own follow, each with the exponent of its time over its size (the least of
# 2 x ROUNDS runs of each size):
#   map fields  a print map of F one-byte variables on HXBBATCH (its mapping program), F = 2048
#               to 16384 (gen_scaled_definition.py --map-fields)
#   SQL word    the definition of 64 with a literal of C characters in an SQL clause, C = 256K
#               to 2M (gen_scaled_definition.py --sql-word), cut into continuation lines
#   the families  the scaled definition of N = 2048 to 16384 (FAMILY_SIZES) on the batch target
#               HXABATCH, on HXBBATCH (SQL in declare sections), on RXMDS and on DKWTXMR
#   warned      the scaled definition of N = 1024 to 4096 whose processes hold no processOption
#               statement (gen_scaled_definition.py --no-process-option): a warning for each
#   define requests  the batch example with N = 1000 to 8000 more records and processes, each
#               pair in a Define request of its own (gen_scaled_definition.py --pairs-apart) and
#               all in one (--pairs-together), and the processor time of 8000 apart over that of
#               2000 apart: each Define request's checks and analysis take what it brings
#
# Last, zqngen against the compiler: the processor time of zqngen on the HXABATCH definition of
# 1024 over that of GnuCOBOL's syntax check (cobc -fsyntax-only) of the program it writes, read
# as the tests read it (zqncobolcheck --command, built beside zqngen, prepares it).
#
#   scripts/bench.sh [N ...]        default N: 64 128 256 512 1024 2048
#   ZQNGEN=path/to/zqngen BASELINE=path/to/other/zqngen scripts/bench.sh
#   FAMILY_SIZES="2048 4096" scripts/bench.sh 64      (shorter family series)
#   ROUNDS=1 scripts/bench.sh                         (one pair of runs per size of a series; default 3)
#   SERIES="define requests,warned" scripts/bench.sh  (only the series named, nothing else)
#
# The runs take the heap in transparent huge pages where the kernel offers them (glibc's
# hugetlb tunable; GLIBC_TUNABLES given in the environment stands instead): with pages of 4 KB,
# a heap of 1 GB spends a share of its time that grows faster than N in page faults and
# TLB misses, which the exponents would count as the program's own work.
set -euo pipefail
export GLIBC_TUNABLES="${GLIBC_TUNABLES:-glibc.malloc.hugetlb=1}"
root="$(cd "$(dirname "$0")/.." && pwd)"
zqngen="${ZQNGEN:-$root/build/default/bin/zqngen}"
baseline="${BASELINE:-}"
for program in "$zqngen" ${baseline:+"$baseline"}; do
  if [ ! -x "$program" ]; then
    echo "bench.sh: $program is not built (cmake --build --preset default)" >&2
    exit 2
  fi
done
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(64 128 256 512 1024 2048)
read -r -a family_sizes <<<"${FAMILY_SIZES:-2048 4096 8192 16384}"
rounds="${ROUNDS:-3}"
only="${SERIES:-}"
# Whether the series of the name runs: every one unless SERIES names some.
wanted() {
  [ -z "$only" ] || [[ ",$only," == *",$1,"* ]]
}
cobol_check="$(dirname "$zqngen")/zqncobolcheck"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs one zqngen on one definition; sets seconds, cpu, rss, status and lines (of the
# program parts written).
run() {
  local program="$1" definition="$2" out="$work/out"
  rm -rf "$out"
  local start end
  start=$(date +%s.%N)
  status=0
  /usr/bin/time -f '%U %S %M' -o "$work/time" "$program" -o "$out" "$definition" \
    >/dev/null 2>"$work/err" || status=$?
  end=$(date +%s.%N)
  seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
  read -r user system rss < <(tail -n 1 "$work/time")
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
  lines=$(find "$out" -name '*.CBL' -type f -exec cat {} + 2>/dev/null | wc -l)
  [ -n "${keep_out:-}" ] || rm -rf "$out"
}

if [ -z "$only" ]; then
printf '%6s %10s %8s %10s %6s\n' N seconds cpu peakKB status
results="$work/results"
: >"$results"
for n in "${sizes[@]}"; do
  python3 "$root/scripts/gen_scaled_definition.py" "$n" "$work/def$n.json"
  run "$zqngen" "$work/def$n.json"
  printf '%6d %10s %8s %10s %6d\n' "$n" "$seconds" "$cpu" "$rss" "$status"
  echo "$n $cpu $rss" >>"$results"
  rm -f "$work/def$n.json"
done
fi

# Least-squares slope of log(value) over log(N), for the sizes from $2 on, of the results in $1
# (lines of N, processor time, memory).
exponents() {
  awk -v from="$2" '
  $1 >= from {
    x = log($1); k++
    if ($1 > top) top = $1
    sx += x; sxx += x * x
    t = log($2 > 0 ? $2 : 0.001); st += t; sxt += x * t
    m = log($3); sm += m; sxm += x * m
  }
  END {
    if (k < 2) { printf "fewer than two sizes from %d on: no exponent\n", from; exit }
    d = k * sxx - sx * sx
    printf "exponent of processor time over N (%d..%d): %.2f\n", from, top, (k * sxt - sx * st) / d
    printf "exponent of memory over N (%d..%d):         %.2f\n", from, top, (k * sxm - sx * sm) / d
  }' "$1"
}
if [ -z "$only" ]; then
exponents "$results" 256

echo
printf '%-9s %10s %8s %10s %6s %8s %s\n' run seconds cpu peakKB status lines "${baseline:+baseline cpu, ratio}"
python3 "$root/scripts/gen_scaled_definition.py" --rows 32768 64 "$work/tables.json"
python3 "$root/scripts/gen_scaled_definition.py" --target HXABATCH 2048 "$work/hxabatch.json"
for named in tables:tables.json HXABATCH:hxabatch.json; do
  name="${named%%:*}"
  extra=""
  if [ -n "$baseline" ]; then
    run "$baseline" "$work/${named#*:}"
    other="$cpu"
  fi
  run "$zqngen" "$work/${named#*:}"
  [ -z "$baseline" ] || extra=$(awk -v o="$other" -v c="$cpu" 'BEGIN { printf "%8s %6.2f", o, (o > 0 ? c / o : 0) }')
  printf '%-9s %10s %8s %10s %6d %8d %s\n' "$name" "$seconds" "$cpu" "$rss" "$status" "$lines" "$extra"
done
fi

# One series of runs of this build, each definition written by gen_scaled_definition.py with the
# options given before the sizes; the table, then the exponents over all its sizes. The rounds go
# one after another over all the sizes; in each round every size runs twice in a row, and the
# table keeps the run of least processor time of all 2 x ROUNDS: on a shared machine a slow
# stretch lengthens whichever runs it meets, and it would otherwise bend the exponent by chance.
# The runs go in pairs because of the memory a run faults in. On a virtual machine whose host
# takes back the memory a process has freed, a run that needs more memory than the run before it
# pays the host's faults on the rest (about 0.5 s of system time at N = 16384): with one run of
# each size in turn the largest always paid this and the smallest never, which bent the exponents
# upward. The second run of a pair finds the memory of the first, as a small size always does.
series() {
  local name="$1" options="$2"
  shift 2
  local series_results="$work/series" least="$work/least"
  : >"$series_results"
  : >"$least"
  echo
  printf '%-11s %9s %10s %8s %10s %6s\n' run N seconds cpu peakKB status
  for n in "$@"; do
    # shellcheck disable=SC2086
    python3 "$root/scripts/gen_scaled_definition.py" $options "$n" "$work/series$n.json"
  done
  for _ in $(seq "$rounds"); do
    for n in "$@"; do
      for _ in 1 2; do
        run "$zqngen" "$work/series$n.json"
        echo "$n $seconds $cpu $rss $status" >>"$least"
      done
    done
  done
  for n in "$@"; do
    read -r _ seconds cpu rss status < <(awk -v n="$n" '$1 == n' "$least" | sort -g -k3,3 | head -n 1)
    printf '%-11s %9d %10s %8s %10s %6d\n' "$name" "$n" "$seconds" "$cpu" "$rss" "$status"
    echo "$n $cpu $rss" >>"$series_results"
    rm -f "$work/series$n.json"
  done
  exponents "$series_results" "$1"
}
! wanted "map fields" || series "map fields" "--map-fields --target HXBBATCH" 2048 4096 8192 16384
! wanted "warned" || series "warned" "--no-process-option" 1024 2048 4096
! wanted "SQL word" || series "SQL word" "--sql-word" 262144 524288 1048576 2097152
for family in HXABATCH:batch HXBBATCH:SQL RXMDS:RXMDS DKWTXMR:DKWTXMR; do
  ! wanted "${family#*:}" || series "${family#*:}" "--target ${family%%:*}" "${family_sizes[@]}"
done
if wanted "define requests"; then
  series "apart" "--pairs-apart" 1000 2000 4000 8000
  awk '$1 == 2000 { low = $2 } $1 == 8000 { high = $2 }
       END { printf "processor time of 8000 apart over 2000 apart: %.2f\n", (low > 0 ? high / low : 0) }' "$work/series"
  series "together" "--pairs-together" 1000 2000 4000 8000
fi

# zqngen against GnuCOBOL's syntax check of the application program it writes.
[ -z "$only" ] || exit 0
echo
if [ ! -x "$cobol_check" ] || ! command -v cobc >/dev/null; then
  echo "zqngen / cobc: no cobc, or $cobol_check is not built: no ratio"
  exit 0
fi
python3 "$root/scripts/gen_scaled_definition.py" --target HXABATCH 1024 "$work/cobc.json"
keep_out=1 run "$zqngen" "$work/cobc.json"
zqngen_cpu="$cpu"
program="$work/out/SCALEAPP.CBL"
command="$("$cobol_check" --command "$program")"
cobc_status=0
/usr/bin/time -f '%U %S' -o "$work/time" sh -c "$command" >"$work/cobc.txt" 2>&1 || cobc_status=$?
read -r user system < <(tail -n 1 "$work/time")
printf '%-9s %6s %8s %8s %7s %6s\n' run N zqngen cobc ratio status
awk -v z="$zqngen_cpu" -v u="$user" -v s="$system" -v st="$cobc_status" 'BEGIN {
  c = u + s; printf "%-9s %6d %8.2f %8.2f %7.3f %6d\n", "HXABATCH", 1024, z, c, (c > 0 ? z / c : 0), st }'
[ "$cobc_status" -eq 0 ] || head -n 20 "$work/cobc.txt"
