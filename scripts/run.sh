#!/usr/bin/env bash
# Sets up and builds the optimised tree, starts the local simulator when it exists, and runs the
# client against it (under Xvfb when there is no display).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" release
bin="$top/build/release/bin"

if [[ -f "$top/sim/quorvex_sim.py" ]]; then
  /usr/bin/python3 "$top/sim/quorvex_sim.py" &
  sim=$!
  trap 'kill $sim 2>/dev/null || true' EXIT
else
  echo "run: the local simulator is not built yet; the client runs without a peer."
fi

if [[ -z "${DISPLAY:-}" ]]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "$bin/quorvex" "$@"
else
  "$bin/quorvex" "$@"
fi
