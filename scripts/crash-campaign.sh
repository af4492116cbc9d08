#!/usr/bin/env bash
# The long kill -9 / power-cut campaign on the game folder (the suite runs a short one).
# Usage: scripts/crash-campaign.sh [TRIALS, default 500]; needs a built build/.
set -euo pipefail
cd "$(dirname "$0")/.."
export TALLYHOOP_CRASH_TRIALS="${1:-500}"
# Kills anywhere in a whole recorded game (400 inputs), not only in its first saves.
export TALLYHOOP_CRASH_WINDOW_MS="${TALLYHOOP_CRASH_WINDOW_MS:-2000}"
start=$SECONDS
build/tests/gamefiles/core/test_gamefiles --gtest_filter='CrashHarness.*'
echo "$TALLYHOOP_CRASH_TRIALS random kills in $((SECONDS - start)) s"
