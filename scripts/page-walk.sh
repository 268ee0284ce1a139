#!/usr/bin/env bash
# Runs the page walk over the simulator for many seeds and longer walks than CI's.
#   scripts/page-walk.sh [SEEDS] [STEPS]
# SEEDS: a list and ranges ("1-60", "4,9,17"; default 1-60); STEPS: steps per walk (default 12).
# QUORVEX_TEST_JOBS walks run at once (default: half the processors, at least two). Builds
# screen_tests in the sanitizer tree (build/test) first unless QUORVEX_WALK_NO_BUILD=1. Each walk's
# output goes to build/test/page-walk/seed_N.log; the seeds that failed are listed at the end (each
# failure names the seed's edition, its pages and its steps), then how many seeds walked each page.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-1-60}
steps=${2:-12}
build="$top/build/test"

if [[ "${QUORVEX_WALK_NO_BUILD:-0}" != 1 ]]; then
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEX_SANITIZE=ON \
      -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
  fi
  cmake --build "$build" -j "${QUORVEX_JOBS:-$(nproc)}" --target screen_tests
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$top/tests/ubsan.supp}
export QUORVEX_TEST_FRAMES=${QUORVEX_TEST_FRAMES:-$build/test-frames}
export QUORVEX_PAGE_WALK_STEPS=$steps

# The seeds one a line.
list=()
IFS=',' read -ra parts <<< "$seeds"
for part in "${parts[@]}"; do
  if [[ "$part" == *-* ]]; then
    for (( s = ${part%-*}; s <= ${part#*-}; s++ )); do list+=("$s"); done
  elif [[ -n "$part" ]]; then
    list+=("$part")
  fi
done

processors=$(nproc)
jobs=${QUORVEX_TEST_JOBS:-$(( processors / 2 < 2 ? 2 : processors / 2 ))}
logs="$build/page-walk"
mkdir -p "$logs"
echo "page walk: ${#list[@]} seeds of $steps steps, $jobs at once; logs in $logs"

walk() {
  local seed=$1
  if (cd "$2/bin" && QUORVEX_PAGE_WALK_SEEDS=$seed ./screen_tests --gtest_filter='Seeds/PageWalk.*') \
      >"$3/seed_$seed.log" 2>&1; then
    echo "seed $seed: passed"
  else
    echo "seed $seed: FAILED ($3/seed_$seed.log)"
  fi
}
export -f walk
printf '%s\n' "${list[@]}" | xargs -P "$jobs" -I{} bash -c 'walk "$@"' _ {} "$build" "$logs" | tee "$logs/summary.txt"
failed=$(grep -c FAILED "$logs/summary.txt" || true)
echo "page walk: $failed of ${#list[@]} seeds failed"
# Each page's count of seeds, by edition.
echo "page walk: seeds per edition and page"
cat "$logs"/seed_*.log 2>/dev/null | sed -n 's/^page walk: seed [0-9]*, edition \([0-9]*\), pages:\(.*\)$/\1\2/p' \
  | awk '{ for (i = 2; i <= NF; i++) count["edition " $1 " " $i]++ } END { for (k in count) print "  " k ": " count[k] }' | sort
[[ "$failed" == 0 ]]
