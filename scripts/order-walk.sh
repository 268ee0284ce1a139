#!/usr/bin/env bash
# Runs the order screen's random walk over the simulator for many seeds and longer walks than CI's.
#   scripts/order-walk.sh [SEEDS] [STEPS]
# SEEDS: a list and ranges ("1-200", "4,9,17"; default 1-50); STEPS: steps per walk (default 40).
# Every class of step and fault is walked, also those CI leaves out while their faults are open;
# QUORVEX_ORDER_WALK_CLASSES / QUORVEX_ORDER_WALK_LEAVE keep or leave out classes (see
# tests/app/screens/order/OrderRandomWalkTest.cpp). QUORVEX_TEST_JOBS walks run at once (default:
# half the processors, at least two). Builds screen_tests in the sanitizer tree (build/test) first
# unless QUORVEX_WALK_NO_BUILD=1. Each walk's output goes to build/test/order-walk/seed_N.log; the
# seeds that failed are listed at the end (each log ends with the walk's steps). The loop is
# scripts/seed-walk.sh's, which the page walk shares.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-1-50}
steps=${2:-40}

export QUORVEX_ORDER_WALK_STEPS=$steps
export QUORVEX_ORDER_WALK_LEAVE=${QUORVEX_ORDER_WALK_LEAVE-}
exec "$top/scripts/seed-walk.sh" "order walk" 'Seeds/OrderRandomWalk.*' QUORVEX_ORDER_WALK_SEEDS "$seeds" "$steps"
