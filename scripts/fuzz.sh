#!/usr/bin/env bash
# The libFuzzer targets of tests/fuzz, in a clang build of their own (build/fuzz); the normal build
# and its compiler stay as they are. Needs clang (Debian package clang).
#   scripts/fuzz.sh --list              the targets
#   scripts/fuzz.sh TARGET [SECONDS]    fuzzes one target for SECONDS (60 when not given), starting
#                                       from its seeds and past faults' inputs; new inputs collect in
#                                       build/fuzz/corpus/TARGET, crashing ones in build/fuzz/crashes/TARGET
#   scripts/fuzz.sh --regress           builds every target and runs each once over its seeds and
#                                       past faults' inputs
# QUORVEX_JOBS sets the number of parallel compile jobs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
inputs="$top/tests/fuzz"
build="$top/build/fuzz"
targets=$(ls "$inputs/corpus")

usage() { sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
[[ $# -ge 1 ]] || usage
if [[ "$1" == "--list" ]]; then
  echo "$targets"
  exit 0
fi
if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz: clang is not installed (apt-get install clang)" >&2
  exit 2
fi

configure() {
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_FUZZ=ON -DQUORVEX_TESTS=OFF >/dev/null
}
# Past faults' inputs of a target, when it has any.
regressions() { [[ -d "$inputs/regressions/$1" ]] && echo "$inputs/regressions/$1" || true; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
jobs=${QUORVEX_JOBS:-$(nproc)}
# An input that runs longer, takes more memory or makes a larger allocation is a fault. The replay
# driver of the normal build (tests/fuzz/FuzzReplay.cpp) holds the same bounds.
bounds=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024)

if [[ "$1" == "--regress" ]]; then
  configure
  cmake --build "$build" -j "$jobs" --target fuzzers
  for target in $targets; do
    echo "fuzz: $target"
    "$build/bin/${target}_fuzz" -runs=0 "${bounds[@]}" "$inputs/corpus/$target" $(regressions "$target")
  done
  exit 0
fi

target=$1
seconds=${2:-60}
if ! grep -qx "$target" <<<"$targets"; then
  echo "fuzz: no target '$target'; one of:" $targets >&2
  exit 2
fi
configure
cmake --build "$build" -j "$jobs" --target "${target}_fuzz"
mkdir -p "$build/corpus/$target" "$build/crashes/$target"
# The first folder takes the new inputs; the seeds and past faults' inputs are only read.
exec "$build/bin/${target}_fuzz" -max_total_time="$seconds" "${bounds[@]}" \
  -artifact_prefix="$build/crashes/$target/" \
  "$build/corpus/$target" "$inputs/corpus/$target" $(regressions "$target")
