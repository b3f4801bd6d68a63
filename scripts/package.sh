#!/usr/bin/env bash
# Makes the Debian package of the build in build/ (scripts/build.sh first): build/veyra_*.deb.
# With --install it then installs it on this machine (apt-get, with sudo when not root) and
# runs the installed command line once, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
(cd build && cpack -G DEB)
# Unpacked anywhere, the command line finds its files beside it (in usr/share/veyra).
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x build/veyra_*.deb "$unpacked"
(cd / && "$unpacked/usr/bin/veyra-cli" strokes 张 >/dev/null)
echo "package: unpacked usr/bin/veyra-cli finds its data"
if [ "${1:-}" = "--install" ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --reinstall ./build/veyra_*.deb
    # Run from elsewhere, so that the installed program finds its files in /usr/share/veyra.
    (cd / && /usr/bin/veyra-cli analyze 张三 >/dev/null)
    echo "package: installed /usr/bin/veyra-cli analyses 张三"
fi
