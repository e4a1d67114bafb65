#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/, then runs each one for SECONDS (default 30). A crash, a hang or a sanitizer
# report fails the run; the corpus found so far is kept in build-fuzz/corpus/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_FUZZ=ON \
  -DQUARN_SANITIZE=ON -DQUARN_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target quarn_fuzzers

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for fuzzer in build-fuzz/fuzzers/*_fuzzer; do
  name=$(basename "$fuzzer")
  mkdir -p "build-fuzz/corpus/$name"
  seeds="build-fuzz/fuzzers/${name%_fuzzer}_seeds"
  if [ -x "$seeds" ]; then "$seeds" "build-fuzz/corpus/$name"; fi
  echo "== $name for ${seconds}s"
  # The client's log lines and traces would only slow the run down: libFuzzer keeps its own.
  "$fuzzer" "build-fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=3 -print_final_stats=1
done
