#!/usr/bin/env bash
# Builds the fuzz targets with clang 14, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in ./build-fuzz, then runs each target for the given number of seconds (default 60) from its
# committed seeds. New inputs go to build-fuzz/fuzz/corpus-work/<target>; a crash input is written
# to build-fuzz/fuzz/crashes/<target>/ and ends the run with a failure.
#   tools/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
jobs="${AK_FUZZ_BUILD_JOBS:-2}"
# Every target has a seed folder of its own under fuzz/corpus.
mapfile -t targets < <(ls fuzz/corpus)
[ $# -gt 0 ] && targets=("$@")

# The generators that run during the build are instrumented too; their leaks are no finding.
export ASAN_OPTIONS="detect_leaks=0"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DAK_BUILD_FUZZERS=ON -DAK_BUILD_TESTS=OFF -DAK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target "${targets[@]/%/_fuzzer}"

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for t in "${targets[@]}"; do
  work="build-fuzz/fuzz/corpus-work/$t"
  crashes="build-fuzz/fuzz/crashes/$t"
  mkdir -p "$work" "$crashes"
  echo "== $t: ${seconds}s"
  if ! "build-fuzz/fuzz/${t}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$t" \
      2>"build-fuzz/fuzz/$t.log"; then
    echo "   crash: see build-fuzz/fuzz/$t.log and $crashes/"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" \
    "build-fuzz/fuzz/$t.log" | sed 's/^/   /' || true
done
exit $status
