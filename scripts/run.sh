#!/usr/bin/env bash
# Installs what is missing, builds Quarn and starts it from the project folder, which holds
# the run-time folders xml/, script/, data/, textures/ and lang/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh normal
exec ./build/quarn "$@"
