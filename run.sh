#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
out="${1:-build/sample-game}"
build/app/tallyhoop-cli replay examples/sample-game.jsonl "$out" --now 20261213190000
