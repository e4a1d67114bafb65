#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer variant, runs every fuzz target
# for 30 seconds, and runs the whole test suite on both under a private Xvfb display, so that the
# output ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh normal
scripts/build.sh asan

export LANG=C.UTF-8 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1

scripts/fuzz.sh 30

jobs=$(nproc)
scripts/with-xvfb.sh bash -c "
  ctest --test-dir build -j $jobs --output-on-failure --timeout 300 &&
  ctest --test-dir build-asan -j $jobs --output-on-failure --timeout 600"

