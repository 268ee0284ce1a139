#!/usr/bin/env bash
# Sets up and builds the optimised tree, starts the local simulator when it exists, and runs the
# client against it (under Xvfb when there is no display).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" release
bin="$top/build/release/bin"

if [[ -f "$top/sim/quorvex_sim.py" ]]; then
  # The simulator writes endpoints.json once both ports listen; its CA goes to the client through a
  # settings file named by QUORVEX_SETTINGS (any file the caller named there is kept in front).
  state="$top/build/sim-state"
  mkdir -p "$state"
  rm -f "$state/endpoints.json"
  # shellcheck disable=SC2086
  /usr/bin/python3 "$top/sim/quorvex_sim.py" --state "$state" ${QUORVEX_SIM_ARGS:-} &
  sim=$!
  trap 'kill $sim 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    [[ -f "$state/endpoints.json" ]] && break
    if ! kill -0 "$sim" 2>/dev/null; then
      echo "run: the simulator did not start (is another one using its ports?)" >&2
      exit 1
    fi
    sleep 0.1
  done
  settings="$state/client-settings.conf"
  {
    # The video site's thumbnails come from the simulator's file server.
    printf 'video.image_host = 127.0.0.1:47443/files/files/thumbs\n'
    [[ -n "${QUORVEX_SETTINGS:-}" && -f "$QUORVEX_SETTINGS" ]] && cat "$QUORVEX_SETTINGS"
    printf 'tls.ca_file = %s\n' "$state/ca.pem"
  } > "$settings.tmp"
  mv "$settings.tmp" "$settings"
  export QUORVEX_SETTINGS="$settings"
else
  echo "run: the local simulator is not built yet; the client runs without a peer."
fi

if [[ -z "${DISPLAY:-}" ]]; then
  # No display: the client runs on a virtual one and saves what it shows after a few seconds.
  shot="${TMPDIR:-/tmp}/quorvex/run-screenshot.png"
  mkdir -p "$(dirname "$shot")"
  rm -f "$shot"
  echo "run: no display; the client runs under Xvfb (Ctrl-C ends it)."
  (
    for _ in $(seq 120); do
      if [[ -s "$shot" ]]; then echo "run: screenshot saved: $shot"; exit 0; fi
      sleep 0.5
    done
    echo "run: no screenshot was saved to $shot"
  ) &
  QUORVEX_SCREENSHOT="$shot" QUORVEX_SCREENSHOT_DELAY_MS=4000 \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$bin/quorvex" "$@"
else
  "$bin/quorvex" "$@"
fi
