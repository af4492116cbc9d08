#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6sql6-sqlite libgl-dev
  libcurl4-openssl-dev libzip-dev libpugixml-dev libssl-dev
  zipcmp zipmerge ziptool
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev python3 zip unzip xvfb xdotool imagemagick mount
  qt6-base-dev-tools fonts-dejavu-core
  libxlsxwriter-dev python3-openpyxl
  poppler-utils
  dbus-daemon at-spi2-core python3-dbus
  clang libclang-rt-14-dev ccache
  lintian desktop-file-utils appstream
  qt6-httpserver-dev chromium chromium-driver
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
