#!/usr/bin/env bash
# The loop the seeded walks share (scripts/order-walk.sh, scripts/page-walk.sh): builds screen_tests
# in the sanitizer tree (build/test) unless QUORVEX_WALK_NO_BUILD=1, then walks each seed in a
# process of its own, QUORVEX_TEST_JOBS at once (default: half the processors, at least two), each
# into build/test/<NAME>/seed_N.log, prints "seed N: passed" or "seed N: FAILED (log)" as each ends
# and how many failed, and fails when any did.
#   scripts/seed-walk.sh NAME FILTER SEED_VARIABLE SEEDS STEPS
# NAME: the walk as its output names it ("order walk") and, with a dash, its log folder
# ("order-walk"); FILTER: the gtest filter of the walk's test; SEED_VARIABLE: the variable that
# hands a process its seed; SEEDS: a list and ranges ("1-60", "4,9,17"); STEPS: shown in the first
# line only (the caller exports its walk's own variable). QUORVEX_WALK_PROGRAM names another copy
# of the test program in build/test/bin (one kept while the tree builds on).
set -euo pipefail
name=$1
filter=$2
seedVariable=$3
seeds=$4
steps=$5
top=$(cd "$(dirname "$0")/.." && pwd)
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
logs="$build/${name// /-}"
mkdir -p "$logs"
echo "$name: ${#list[@]} seeds of $steps steps, $jobs at once; logs in $logs"

walk() {
  local seed=$1
  if (cd "$2/bin" && env "$4=$seed" "./${QUORVEX_WALK_PROGRAM:-screen_tests}" --gtest_filter="$5") >"$3/seed_$seed.log" 2>&1; then
    echo "seed $seed: passed"
  else
    echo "seed $seed: FAILED ($3/seed_$seed.log)"
  fi
}
export -f walk
printf '%s\n' "${list[@]}" | xargs -P "$jobs" -I{} bash -c 'walk "$@"' _ {} "$build" "$logs" "$seedVariable" "$filter" \
  | tee "$logs/summary.txt"
failed=$(grep -c FAILED "$logs/summary.txt" || true)
echo "$name: $failed of ${#list[@]} seeds failed"
[[ "$failed" == 0 ]]
