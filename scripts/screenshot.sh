#!/usr/bin/env bash
# Makes docs/screenshot.png from a real run of Orvalin under a private Xvfb: C# minor on the
# board and a short description on the sheet.
#   screenshot.sh           builds the Release program (build/release) first
#   screenshot.sh BINARY    uses an orvalin binary built elsewhere
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests
if [ $# -ge 1 ]; then
    binary=$1
else
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/release --target orvalin
    binary=build/release/app/orvalin
fi
/usr/bin/python3 -B tests/e2e/make_screenshot.py "$binary" docs/screenshot.png
