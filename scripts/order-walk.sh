#!/usr/bin/env bash
# Runs the order screen's random walk over the simulator for many seeds and longer walks than CI's.
#   scripts/order-walk.sh [SEEDS] [STEPS]
# SEEDS: a list and ranges ("1-200", "4,9,17"; default 1-50); STEPS: steps per walk (default 40).
# Every class of step and fault is walked, also those CI leaves out while their faults are open;
# QUORVEX_ORDER_WALK_CLASSES / QUORVEX_ORDER_WALK_LEAVE keep or leave out classes (see
# tests/app/screens/order/OrderRandomWalkTest.cpp). QUORVEX_TEST_JOBS walks run at once (default:
# half the processors, at least two). Builds screen_tests in the sanitizer tree (build/test) first
# unless QUORVEX_WALK_NO_BUILD=1. Each walk's output goes to build/test/order-walk/seed_N.log; the
# seeds that failed are listed at the end (each log ends with the walk's steps).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-1-50}
steps=${2:-40}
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
export QUORVEX_ORDER_WALK_STEPS=$steps
export QUORVEX_ORDER_WALK_LEAVE=${QUORVEX_ORDER_WALK_LEAVE-}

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
logs="$build/order-walk"
mkdir -p "$logs"
echo "order walk: ${#list[@]} seeds of $steps steps, $jobs at once; logs in $logs"

walk() {
  local seed=$1
  if (cd "$2/bin" && QUORVEX_ORDER_WALK_SEEDS=$seed ./screen_tests --gtest_filter='Seeds/OrderRandomWalk.*') \
      >"$3/seed_$seed.log" 2>&1; then
    echo "seed $seed: passed"
  else
    echo "seed $seed: FAILED ($3/seed_$seed.log)"
  fi
}
export -f walk
printf '%s\n' "${list[@]}" | xargs -P "$jobs" -I{} bash -c 'walk "$@"' _ {} "$build" "$logs" | tee "$logs/summary.txt"
failed=$(grep -c FAILED "$logs/summary.txt" || true)
echo "order walk: $failed of ${#list[@]} seeds failed"
[[ "$failed" == 0 ]]
