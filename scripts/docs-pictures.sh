#!/usr/bin/env bash
# Makes the README's pictures from the full sample game (examples/full-game.jsonl):
#   docs/console.png     the program's live console on the game, three minutes before the end
#   docs/box-score.png   the first page of the box score
#   docs/shot-chart.png  the shot chart
# After the build:  bash scripts/docs-pictures.sh [APPDIR [OUTDIR]]  (build/app and docs by
# default). Needs Xvfb, xdotool, ImageMagick and poppler-utils, which scripts/install-deps.sh
# installs. Everything runs in a scratch installation in English; nothing of the user's is read.
set -euo pipefail
cd "$(dirname "$0")/.."
app=$(realpath "${1:-build/app}")
out=$(realpath -m "${2:-docs}")
for tool in Xvfb xdotool import convert pdftoppm; do
  command -v "$tool" >/dev/null || { echo "docs-pictures: $tool is missing" >&2; exit 2; }
done
if [ ! -x "$app/tallyhoop-cli" ] || [ ! -x "$app/Tallyhoop" ]; then
  echo "docs-pictures: no built program in $app (run scripts/build.sh)" >&2
  exit 2
fi
mkdir -p "$out"

work=$(mktemp -d /tmp/tallyhoop-pictures.XXXXXX)
xvfb=''
program=''
cleanup() {
  set +e # every step runs: a program ended by the signal reports a failure
  if [ -n "$program" ]; then kill "$program" 2>/dev/null; wait "$program" 2>/dev/null; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_DATA_HOME=$work/xdg XDG_RUNTIME_DIR=$work TALLYHOOP_NOW=20260314180000
cli=$app/tallyhoop-cli
data=$work/data
mkdir -p "$data/Save"
# The installation's settings in English, without the version check (no network here).
awk '/^(LANGUAGE|CHECK_NEW_VERSION)=/ { next } { print }
     /^\[APPLICATION\]/ { print "LANGUAGE=ENG\r"; print "CHECK_NEW_VERSION=NO\r" }' \
  "$app/tallyhoop.ini" >"$data/tallyhoop.ini"
"$cli" import-update examples/full-game-master-data.txt --program-dir "$data" >/dev/null

# The finished game: the box score's first page and the shot chart.
game=$data/Save/REAL2026
"$cli" replay examples/full-game.jsonl "$game" --program-dir "$data" --now "$TALLYHOOP_NOW" \
  >/dev/null
page() { # REPORT NAME: the report's first page as OUT/NAME.png
  "$cli" report "$game" --report "$1" --out "$work/$2.pdf" --program-dir "$data" --offline
  pdftoppm -f 1 -l 1 -r 96 -png -singlefile "$work/$2.pdf" "$work/$2"
  convert "$work/$2.png" -strip -colors 256 "$out/$2.png"
}
page boxscore box-score
page shot-chart shot-chart

# The live game: the script up to the 28th clock step of the fourth quarter, opened on the
# program's console window under a virtual display.
live=$data/Save/LIVE
awk '/^# ---- Quarter 4/ { q4 = 1 } { print } q4 && /"kind": 1014/ && ++ticks == 28 { exit }' \
  examples/full-game.jsonl > "$work/live.jsonl"
"$cli" replay "$work/live.jsonl" "$live" --program-dir "$data" --now "$TALLYHOOP_NOW" >/dev/null
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
exec 3>&-
[ -s "$work/display" ] || { echo "docs-pictures: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb
"$app/Tallyhoop" --continue "$live" --resend none --data-dir "$data" --splash-wait 0 \
  >"$work/program.log" 2>&1 &
program=$!
# The console is the program's window of 1000 x 687 pixels.
console=
for _ in $(seq 200); do
  for w in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
    if xdotool getwindowgeometry --shell "$w" 2>/dev/null | grep -qx 'WIDTH=1000'; then
      console=$w
    fi
  done
  [ -n "$console" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$console" ]; then
  echo "docs-pictures: the console window did not open; the program said:" >&2
  cat "$work/program.log" >&2
  exit 1
fi
sleep 1 # the first paint
import -window "$console" "$work/console.png"
convert "$work/console.png" -strip "$out/console.png"
echo "docs-pictures: $out/console.png, $out/box-score.png, $out/shot-chart.png"
