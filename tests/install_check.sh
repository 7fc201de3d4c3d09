#!/bin/sh
# Usage: install_check.sh <cmake> <build dir>
# Installs the build into a temporary prefix and checks the program, the desktop entry and the
# icons are where a desktop expects them.
set -eu
cmake=$1
build=$2

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

[ -x "$prefix/bin/orvalin" ] || fail "bin/orvalin is not installed or not executable"

desktop="$prefix/share/applications/orvalin.desktop"
if [ -f "$desktop" ]; then
    for line in 'Name=Orvalin' 'Exec=orvalin' 'Icon=orvalin' 'Type=Application'; do
        grep -qx "$line" "$desktop" || fail "orvalin.desktop lacks $line"
    done
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects orvalin.desktop"
    else
        echo "NOTE: desktop-file-validate not found; orvalin.desktop not validated"
    fi
else
    fail "share/applications/orvalin.desktop is not installed"
fi

for size in 16 32; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/orvalin.png"
    if [ -f "$icon" ]; then
        # PNG signature, then the IHDR width and height as 4-byte big-endian numbers.
        header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
        expected_size=$(printf '%08x%08x' "$size" "$size")
        case "$header" in
        89504e470d0a1a0a????????49484452"$expected_size") ;;
        *) fail "$icon is not a ${size}x${size} PNG" ;;
        esac
    else
        fail "share/icons/hicolor/${size}x${size}/apps/orvalin.png is not installed"
    fi
done

[ "$failed" -eq 0 ] && echo "install layout OK"
exit "$failed"
