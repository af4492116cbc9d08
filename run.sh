#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tallyhoop. On the first start the master data of
# examples/master-data.txt is imported, so the schedule can be opened at once.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: start Tallyhoop on the desktop, or run it as: xvfb-run ./run.sh" >&2
  exit 2
fi
bash scripts/install-deps.sh
bash scripts/build.sh
app=build/app
if [ ! -e "$app/Datastore/Tallyhoop.sqlite" ]; then
  "$app/tallyhoop-cli" import-update examples/master-data.txt --program-dir "$app"
fi
exec "$app/Tallyhoop" "$@"
