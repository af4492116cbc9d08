#!/usr/bin/env bash
# Checks the Debian package as a distribution would: lintian on the .deb (no errors, no
# warnings: each one is fixed or answered in lintian-overrides with the reason), the desktop
# entry with desktop-file-validate and the AppStream metainfo with appstreamcli, both as the
# package installs them. Usage: scripts/package/check-package.sh [BUILD_DIR] (default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "cpack failed" >&2; exit 1; }
deb="$(ls "$work"/package/*.deb)"
dpkg-deb -x "$deb" "$work/root"
status=0
echo "== desktop-file-validate"
desktop-file-validate "$work/root/usr/share/applications/tallyhoop.desktop" || status=1
echo "== appstreamcli validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/net.tallyhoop.tallyhoop.metainfo.xml" ||
  status=1
echo "== lintian"
# Informational tags and overridden ones are shown, but only errors and warnings fail.
lintian --fail-on error,warning --display-info --show-overrides "$deb" || status=1
[ $status -eq 0 ] && echo "the package is clean"
exit $status
