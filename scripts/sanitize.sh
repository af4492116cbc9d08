#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs it. -O1 and line-only debug info (-g1, enough for the reports' stack traces) keep the
# build and the run within the CI time on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"
flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
export QT_QPA_PLATFORM=offscreen
# Leak reports are off: Qt's platform plugins and fontconfig keep caches until exit that
# LeakSanitizer counts as leaks. Every other finding stops the test that made it.
asan="detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The tests that start the program on a real X server (Xvfb): libxkbcommon-x11 copies key names
# with strndup from buffers that are not NUL-terminated, which strict string checks report
# although strndup never reads past its length. Those run without them; every other test with.
x11_tests='^(ui\.program\.xvfb|e2e\..*)$'
source scripts/ccache.sh
# Tests are listed when ctest runs, not while building (slower under the sanitizers).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
  -DTALLYHOOP_BUILD_BENCH=OFF "${launcher[@]}"
start=$SECONDS
cmake --build build-asan -j "$jobs"
echo "sanitizer build: $((SECONDS - start)) s"
start=$SECONDS
status=0
ASAN_OPTIONS="$asan:strict_string_checks=1" ctest --test-dir build-asan --output-on-failure \
  -j "$jobs" --timeout 900 -E "$x11_tests" || status=1
ASAN_OPTIONS="$asan" ctest --test-dir build-asan --output-on-failure --timeout 900 \
  -R "$x11_tests" || status=1
echo "sanitizer tests: $((SECONDS - start)) s$([ $status -eq 0 ] || echo ", FAILED")"
exit $status
