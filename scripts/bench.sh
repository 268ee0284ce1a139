#!/usr/bin/env bash
# Builds the optimised tree with the benchmarks (build/bench) and runs every benchmark program, then
# prints each result that has a peer beside it with their ratio, both from the same run
# (bench/compare.py), and last the scripted client run on a virtual display against the simulator
# (bench/client/client_run.py: launch to a drawn login screen, idle processor time, memory, the
# busy stock page's frame cost and its stock switches). The tick store's cases (DayOfTicks of
# SubscriptionHubBench) run each in a process of its own, as they measure the process's memory.
#   scripts/bench.sh                 everything
#   scripts/bench.sh Layout Display  only the programs whose names contain one of the words
#   scripts/bench.sh BusyScreen      the in-process busy-screen frames (a day and a tenfold day)
#   scripts/bench.sh SubscriptionHub the tick store (memory and load time a tick)
#   scripts/bench.sh client          only the scripted client run
#   scripts/bench.sh switch          only the client run's busy stock page (frame costs and stock
#                                    switches), with the HTTP quick lane on and then off, in one run
# QUORVEX_BENCH_CLIENT=0 leaves the client run out. Timings are noisy while the machine is busy:
# compare the ratios, which come from one run, rather than times from different runs; the client
# run prints the load average beside its figures.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" bench
build="$top/build/bench"
results="$build/bench-results"

client_run() {
  echo "bench: the scripted client run (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  /usr/bin/python3 "$top/bench/client/client_run.py" --client "$build/bin/quorvex" \
    --trace "$build/bench/libswaptrace.so" "$@" || echo "bench: the client run failed"
}
if (( $# == 1 )) && [[ "$1" == client ]]; then
  client_run
  exit 0
fi
if (( $# == 1 )) && [[ "$1" == switch ]]; then
  client_run --busy-only --quick-lane both
  exit 0
fi
rm -rf "$results"
mkdir -p "$results"

for program in "$build"/bench/*Bench; do
  name=$(basename "$program")
  if (( $# )); then
    wanted=0
    for word in "$@"; do [[ "$name" == *"$word"* ]] && wanted=1; done
    (( wanted )) || continue
  fi
  echo "bench: running $name"
  if [[ "$name" == SubscriptionHubBench ]]; then
    (cd "$build/bin" && "$program" --benchmark_filter=-DayOfTicks --benchmark_format=console \
        --benchmark_out="$results/$name.json" --benchmark_out_format=json) || echo "bench: $name failed"
    for day in 2000/2500 200/25000; do
      (cd "$build/bin" && "$program" --benchmark_filter="DayOfTicks/$day/" --benchmark_format=console \
          --benchmark_out="$results/$name-DayOfTicks-${day%%/*}.json" --benchmark_out_format=json) \
        || echo "bench: $name DayOfTicks/$day failed"
    done
    continue
  fi
  (cd "$build/bin" && "$program" --benchmark_format=console --benchmark_out="$results/$name.json" \
      --benchmark_out_format=json) || echo "bench: $name failed"
done

echo
/usr/bin/python3 "$top/bench/compare.py" "$results"/*.json

if [[ "${QUORVEX_BENCH_CLIENT:-1}" != 0 && $# -eq 0 ]]; then
  echo
  client_run
fi
