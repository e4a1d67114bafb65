#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server, started here and stopped after.
# Xvfb picks a free display number itself and reports it once its socket is ready. It must not
# reset when its last client leaves: while it resets it refuses new connections, and test
# programs come and go in parallel.
set -euo pipefail

ready=$(mktemp)
trap 'rm -f "$ready"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
xvfb_pid=$!

# Xvfb can miss a SIGTERM that comes while it is busy, and would then be waited for forever:
# after five seconds it is killed outright.
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  (sleep 5; kill -KILL "$xvfb_pid" 2>/dev/null) >/dev/null 2>&1 &
  local watchdog=$!
  wait "$xvfb_pid" 2>/dev/null || true
  kill "$watchdog" 2>/dev/null || true
  rm -f "$ready"
}
trap stop_xvfb EXIT

for _ in $(seq 1 200); do
  [ -s "$ready" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
display=$(tr -dc '0-9' <"$ready")
[ -n "$display" ] || { echo "Xvfb did not report its display" >&2; exit 1; }

export DISPLAY=":${display}"
"$@"
