#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quarrow need.
# Only missing packages are installed, so a second run costs a few dpkg look-ups.
set -euo pipefail

packages=(
    cmake g++ make pkg-config dpkg-dev file
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql libgl-dev
    qt6-l10n-tools qt6-tools-dev
    libsodium-dev libsqlite3-dev libpq-dev
    fonts-wqy-zenhei fonts-wqy-microhei fonts-arphic-ukai fonts-liberation
    postgresql-15 postgresql-contrib
    libxlsxwriter-dev qt6-charts-dev python3-openpyxl
    xvfb xauth poppler-utils libbenchmark-dev desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
