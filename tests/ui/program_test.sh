#!/usr/bin/env bash
# The program as an operator starts it: options, no display, a copied installation folder under
# Xvfb, and the Debian package unpacked into a temporary root.
# Usage: program_test.sh APP_DIR BUILD_DIR [options|xvfb|package]
set -uo pipefail
app="$1"
build="$2"
what="${3:-options}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

case "$what" in
options)
  version="$(cat "$app/Tallyhoop.version")"
  out="$("$app/Tallyhoop" --version)" || fail "--version exit code"
  [ "$out" = "Tallyhoop $version" ] || fail "--version printed '$out'"
  "$app/Tallyhoop" --help | grep -q -- "--splash-wait" || fail "--help lacks the options"
  "$app/Tallyhoop" --bogus >/dev/null 2>&1
  [ $? -eq 2 ] || fail "an unknown option must end with 2"
  err="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app/Tallyhoop" 2>&1 >/dev/null)"
  rc=$?
  [ $rc -eq 2 ] || fail "without a display the exit code is $rc, not 2"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "without a display: '$err'"
  printf '%s' "$err" | grep -q "xvfb-run" || fail "no hint how to get a display: '$err'"
  # The updater answers the same way.
  "$app/THUpdate" --help | grep -q -- "--version" || fail "THUpdate --help lacks the options"
  "$app/THUpdate" --bogus >/dev/null 2>&1
  [ $? -eq 2 ] || fail "THUpdate: an unknown option must end with 2"
  err="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
         "$app/THUpdate" 2>&1 >/dev/null)"
  rc=$?
  [ $rc -eq 2 ] || fail "THUpdate without a display: exit code $rc, not 2"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "THUpdate without a display: '$err'"
  # The shipped settings hold no language: the first start speaks the desktop's.
  ! grep -q '^LANGUAGE=' "$app/tallyhoop.ini" || fail "the shipped tallyhoop.ini names a language"
  ;;
xvfb)
  command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 77; }
  cp -a "$app" "$work/app"
  rm -rf "$work/app/Datastore/"* "$work/app/Save/"* "$work/app/Temp/"*
  # Nothing may reach a real server from a test.
  sed -i 's/^CHECK_NEW_VERSION=.*/CHECK_NEW_VERSION=NO/' "$work/app/tallyhoop.ini"
  start=$(date +%s%N)
  env -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR xvfb-run -a "$work/app/Tallyhoop" --quit-when-shown \
    2>"$work/stderr.txt" || { cat "$work/stderr.txt"; fail "the program did not reach its main window"; }
  # Started from a shell without a session, Qt finds its runtime folder and says nothing.
  ! grep -q "QStandardPaths" "$work/stderr.txt" || fail "Qt noise: $(cat "$work/stderr.txt")"
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "main window shown after ${ms} ms (Xvfb start and 1 s splash included)"
  env -u QT_QPA_PLATFORM xvfb-run -a bash -c \
    '"$1" & pid=$!; sleep 4; kill -0 "$pid" || exit 1; kill "$pid"; wait "$pid"; exit 0' \
    _ "$work/app/Tallyhoop" || fail "the program did not stay up"
  [ -e "$work/app/Datastore/Tallyhoop.sqlite" ] || fail "no database was created"
  ;;
package)
  command -v cpack >/dev/null || { echo "cpack missing"; exit 77; }
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
  deb="$(ls "$work"/package/*.deb | head -n1)"
  [ -n "$deb" ] || fail "no package"
  dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
  for f in usr/lib/tallyhoop/Tallyhoop usr/lib/tallyhoop/THUpdate usr/lib/tallyhoop/tallyhoop.ini \
           usr/lib/tallyhoop/Library/ENG.rcc usr/lib/tallyhoop/TallyhoopData.xml \
           usr/share/applications/tallyhoop.desktop \
           usr/share/icons/hicolor/256x256/apps/tallyhoop.png usr/bin/tallyhoop \
           usr/bin/tallyhoop-cli usr/share/doc/tallyhoop/tallyhoop-cli.md \
           usr/share/man/man1/tallyhoop.1.gz usr/share/man/man1/tallyhoop-cli.1.gz \
           usr/share/metainfo/net.tallyhoop.tallyhoop.metainfo.xml \
           usr/share/bash-completion/completions/tallyhoop-cli; do
    [ -e "$work/root/$f" ] || fail "$f is not in the package"
  done
  [ -d "$work/root/usr/lib/tallyhoop/Datastore" ] || fail "no Datastore folder"
  out="$("$work/root/usr/bin/tallyhoop" --version)" || fail "the packaged program does not run"
  [ "$out" = "Tallyhoop $(cat "$app/Tallyhoop.version")" ] || fail "packaged --version: '$out'"
  ;;
esac
echo "ok: $what"
