#!/usr/bin/env bash
# Runs the page walk over the simulator for many seeds and longer walks than CI's.
#   scripts/page-walk.sh [SEEDS] [STEPS]
# SEEDS: a list and ranges ("1-60", "4,9,17"; default 1-60); STEPS: steps per walk (default 12).
# QUORVEX_TEST_JOBS walks run at once (default: half the processors, at least two). Builds
# screen_tests in the sanitizer tree (build/test) first unless QUORVEX_WALK_NO_BUILD=1. Each walk's
# output goes to build/test/page-walk/seed_N.log; the seeds that failed are listed at the end (each
# failure names the seed's edition, its pages and its steps), then how many seeds walked each page.
# The loop is scripts/seed-walk.sh's, which the order walk shares.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-1-60}
steps=${2:-12}
logs="$top/build/test/page-walk"

export QUORVEX_PAGE_WALK_STEPS=$steps
status=0
"$top/scripts/seed-walk.sh" "page walk" 'Seeds/PageWalk.*' QUORVEX_PAGE_WALK_SEEDS "$seeds" "$steps" || status=$?
# Each page's count of seeds, by edition.
echo "page walk: seeds per edition and page"
cat "$logs"/seed_*.log 2>/dev/null | sed -n 's/^page walk: seed [0-9]*, edition \([0-9]*\), pages:\(.*\)$/\1\2/p' \
  | awk '{ for (i = 2; i <= NF; i++) count["edition " $1 " " $i]++ } END { for (k in count) print "  " k ": " count[k] }' | sort
exit "$status"
