#!/usr/bin/env bash
# Installs what Veyra needs, checks the include directions, builds it and runs every test
# through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
python3 scripts/check-includes.py
scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
