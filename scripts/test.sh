#!/usr/bin/env bash
# Sets up, builds the sanitizer tree and runs every test under CTest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" test
# The unit suites of the engine and the lower layers, built as the client users run is (optimised,
# no sanitizers): the C libraries' long jumps and the optimiser meet there and nowhere else.
optimised_suites=(plinth_base_tests plinth_display_tests plinth_ui_tests shell_tests net_tests stream_tests data_tests)
"$top/scripts/setup.sh" bench "${optimised_suites[@]}"
# The leak checker of this compiler misreads the dynamic TLS that Mesa's drivers set up for the
# main thread and crashes on its way out; our code keeps nothing in dynamic TLS.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$top/tests/ubsan.supp}
# Most of the time of the end-to-end runs is spent waiting for a client, the simulator or a broker,
# so at least four tests run at once even on fewer processors (measured on two cores: 873 s at two,
# 470 s at four). QUORVEX_TEST_JOBS sets the number, else QUORVEX_JOBS.
processors=$(nproc)
jobs=${QUORVEX_TEST_JOBS:-${QUORVEX_JOBS:-$(( processors < 4 ? 4 : processors ))}}
labels=$(IFS='|'; echo "^(${optimised_suites[*]})\$")
status=0
echo "test: the optimised unit suites (build/bench)"
ctest --test-dir "$top/build/bench" --output-on-failure -j "$jobs" -L "$labels" "$@" || status=$?
echo "test: every test of the sanitizer tree (build/test)"
ctest --test-dir "$top/build/test" --output-on-failure -j "$jobs" "$@" || status=$?
exit "$status"
