#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tallyhoop. On the first start the example master
# data is imported, so the schedule can be opened at once, and the full sample game is saved.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start Tallyhoop on the desktop, or run it as: xvfb-run ./run.sh" >&2
  exit 2
fi
bash scripts/install-deps.sh
bash scripts/build.sh
app=build/app
# The first start: the example master data, and the full sample game recorded into Save/ (ended,
# so Load game offers it with its reports and exports). The imports are updates by id, so a
# repeat after the marker was lost does no harm.
if [ ! -e "$app/Datastore/examples.loaded" ]; then
  "$app/tallyhoop-cli" import-update examples/master-data.txt --program-dir "$app" >/dev/null
  "$app/tallyhoop-cli" import-update examples/full-game-master-data.txt --program-dir "$app" >/dev/null
  if [ ! -e "$app/Save/REAL2026" ]; then
    echo "First start: recording the full sample game into $app/Save/REAL2026"
    "$app/tallyhoop-cli" replay examples/full-game.jsonl "$app/Save/REAL2026" --program-dir "$app"
  fi
  touch "$app/Datastore/examples.loaded"
fi
exec "$app/Tallyhoop" "$@"
