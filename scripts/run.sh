#!/usr/bin/env bash
# Installs what is missing, builds Quarn and starts it from the project folder, which holds
# the run-time folders xml/, script/, data/, textures/ and lang/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: Quarn opens a window, and there is no X display (DISPLAY is not set)." >&2
  echo "run.sh: the tests need none: scripts/test.sh" >&2
  exit 1
fi

scripts/install-deps.sh
scripts/build.sh normal
exec ./build/quarn "$@"
