#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Veyra need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
    build-essential cmake ninja-build pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev qt6-image-formats-plugins
    qt6-translations-l10n
    gstreamer1.0-plugins-base
    libsqlcipher-dev sqlcipher
    libnova-dev
    libespeak-ng-dev espeak-ng-data
    fonts-noto-cjk
    libgtest-dev libgmock-dev libbenchmark-dev
    pandoc
    poppler-utils
)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
