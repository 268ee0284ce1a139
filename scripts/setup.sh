#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds one build tree.
#   scripts/setup.sh release   optimised build for running the client   (build/release)
#   scripts/setup.sh test      sanitizer build with every test          (build/test)
#   scripts/setup.sh bench [TARGET…]
#                              optimised build with the tests (build/bench): the benchmarks and the
#                              client, or the targets named
# QUORVEX_JOBS sets the number of parallel compile jobs (default: the number of processors).
set -euo pipefail
kind=${1:-release}
shift || true
top=$(cd "$(dirname "$0")/.." && pwd)

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < "$top/scripts/packages.txt"

if (( ${#missing[@]} )); then
  echo "setup: installing ${missing[*]}"
  sudo=()
  (( EUID == 0 )) || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

case "$kind" in
  release) args=(-DCMAKE_BUILD_TYPE=Release -DQUORVEX_SANITIZE=OFF -DQUORVEX_TESTS=OFF) ;;
  test)    args=(-DCMAKE_BUILD_TYPE=Debug -DQUORVEX_SANITIZE=ON) ;;
  bench)   args=(-DCMAKE_BUILD_TYPE=Release -DQUORVEX_SANITIZE=OFF -DQUORVEX_TESTS=ON) ;;
  *) echo "setup: unknown build kind '$kind' (release, test or bench)" >&2; exit 2 ;;
esac

build="$top/build/$kind"
# A new sanitizer tree keeps line tables, enough for the sanitizers' stack traces, but no variable
# descriptions: full debug information costs a fifth of its compile time and most of its link time.
# A tree configured already keeps its flags (-DCMAKE_CXX_FLAGS_DEBUG=-g gives a debugger's view of
# locals).
if [[ "$kind" == test && ! -f "$build/CMakeCache.txt" ]]; then
  args+=(-DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1)
fi
cmake -S "$top" -B "$build" -G Ninja "${args[@]}" >/dev/null
jobs=${QUORVEX_JOBS:-$(nproc)}
if [[ "$kind" == bench ]]; then
  targets=("$@")
  (( ${#targets[@]} )) || targets=(benchmarks)
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$build" -j "$jobs"
fi
