#!/usr/bin/env bash
# Configures and builds everything into build/ (the installation folder lands in build/app/).
# Release, as the package ships; TALLYHOOP_WERROR=ON (set by CI) makes any warning fail the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTALLYHOOP_WERROR="${TALLYHOOP_WERROR:-OFF}" "${launcher[@]}"
cmake --build build -j "$(nproc)"
