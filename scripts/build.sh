#!/usr/bin/env bash
# Configures and builds everything into build/ (the installation folder lands in build/app/),
# in Release, as the package ships. With TALLYHOOP_STRICT_WARNINGS=1 (CI sets it) any compiler
# warning fails the build; it is checked on the log rather than with -Werror, so the compiler
# cache serves strict and ordinary builds alike (ccache replays a cached compile's warnings).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
if [[ "${TALLYHOOP_STRICT_WARNINGS:-0}" == 1 ]]; then
  cmake --build build -j "$(nproc)" 2>&1 | tee build/build.log
  if grep -q 'warning:' build/build.log; then
    echo "The build printed compiler warnings (see above or build/build.log); none may land." >&2
    grep 'warning:' build/build.log | sort -u >&2
    exit 1
  fi
else
  cmake --build build -j "$(nproc)"
fi
