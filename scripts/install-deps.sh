#!/usr/bin/env bash
# Installs the Debian packages Orvalin needs. Idempotent: only what is missing is installed.
#   install-deps.sh            what building and running the program needs
#   install-deps.sh --tests    that, plus what the tests need (CUPS and its filters, Xvfb, ...)
#   install-deps.sh --bench    that, plus what scripts/bench.sh needs (valgrind)
set -euo pipefail

build_and_run=(
    cmake ninja-build g++ qt6-base-dev libgl-dev libcups2-dev
    fonts-liberation fonts-comic-neue fonts-sil-andika fonts-cabin fontconfig
)
tests=(
    clang-format
    cups-daemon cups-client cups-filters ghostscript poppler-utils
    xvfb xauth xdotool imagemagick python3 python3-pil desktop-file-utils bsdutils
)
bench=(valgrind)

packages=("${build_and_run[@]}")
if [ "${1:-}" = "--tests" ]; then
    packages+=("${tests[@]}")
elif [ "${1:-}" = "--bench" ]; then
    packages+=("${bench[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages; as root, run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
