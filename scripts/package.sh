#!/usr/bin/env bash
# Builds the program and its Debian package: build/package/tallyhoop_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cpack --config build/CPackConfig.cmake -B build/package
ls build/package/*.deb
