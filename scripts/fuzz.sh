#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a short while on
# its seed corpus (fuzz/corpus/<target>/). Usage: scripts/fuzz.sh [SECONDS per target, default 30]
# A crash leaves its input in build-fuzz/crashes/<target>/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds="${1:-30}"
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
source scripts/ccache.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DTALLYHOOP_BUILD_TESTS=OFF -DTALLYHOOP_BUILD_BENCH=OFF -DTALLYHOOP_FUZZ=ON "${launcher[@]}"
targets=()
for dir in fuzz/corpus/*/; do
  targets+=("$(basename "$dir")")
done
start=$SECONDS
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
echo "fuzz build: $((SECONDS - start)) s"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  crashes="build-fuzz/crashes/$t"
  mkdir -p "$work" "$crashes"
  start=$SECONDS
  # The committed seeds stay as they are; what the run adds goes to the work corpus.
  if ! "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "fuzz/corpus/$t" \
      >"build-fuzz/$t.log" 2>&1; then
    echo "fuzz_$t: FAILED after $((SECONDS - start)) s; input in $crashes/, log build-fuzz/$t.log"
    tail -n 40 "build-fuzz/$t.log"
    status=1
  else
    echo "fuzz_$t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" |
      grep -o '[0-9]*$') runs in $((SECONDS - start)) s, no crash"
  fi
done
exit $status
