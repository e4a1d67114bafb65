#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/, then runs each one for SECONDS (default 30), several side by side. A crash, a
# hang or a sanitizer report fails the run; the corpus found so far is kept in build-fuzz/corpus/
# and each target's output in build-fuzz/logs/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
parallel=$(( $(nproc) < 8 ? $(nproc) : 8 ))
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_FUZZ=ON \
  -DQUARN_SANITIZE=ON -DQUARN_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$parallel" --target quarn_fuzzers

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf build-fuzz/logs
mkdir -p build-fuzz/logs

# One target for the time given, its output and its exit status kept under logs/.
fuzz() {
  local fuzzer=$1 name
  name=$(basename "$fuzzer")
  mkdir -p "build-fuzz/corpus/$name"
  local seeds="build-fuzz/fuzzers/${name%_fuzzer}_seeds"
  if [ -x "$seeds" ]; then "$seeds" "build-fuzz/corpus/$name"; fi
  # The client's log lines and traces would only slow the run down: libFuzzer keeps its own.
  local status=0
  "$fuzzer" "build-fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=3 -print_final_stats=1 >"build-fuzz/logs/$name.log" 2>&1 || status=$?
  echo "$status" >"build-fuzz/logs/$name.status"
}

# The targets are time-bound, not work-bound: side by side, at most one per core, the whole run
# takes about SECONDS instead of SECONDS per target.
for fuzzer in build-fuzz/fuzzers/*_fuzzer; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  fuzz "$fuzzer" &
done
wait

failed=0
for fuzzer in build-fuzz/fuzzers/*_fuzzer; do
  name=$(basename "$fuzzer")
  status=$(cat "build-fuzz/logs/$name.status" 2>/dev/null || echo 1)
  echo "== $name for ${seconds}s: exit status $status"
  if [ "$status" = 0 ]; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "build-fuzz/logs/$name.log" || true
  else
    cat "build-fuzz/logs/$name.log" 2>/dev/null || true
    failed=1
  fi
done
exit "$failed"
