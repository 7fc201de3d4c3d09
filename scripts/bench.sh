#!/usr/bin/env bash
# Builds Orvalin (Release) and runs its benchmarks against the floor, the toolkit alone doing the
# same job in a program of its own, then prints one table with the figures, ratios and goals.
#   bench.sh [RUNS]   start-ups of each kind (default 21), alternating; repaints 10 times as many
# The build goes to build/bench, or to $ORVALIN_BENCH_BUILD if set.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --bench

dir=${ORVALIN_BENCH_BUILD:-build/bench}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" --target orvalin_bench -j "$(nproc)" >/dev/null
# The offscreen platform's notes about window hints it cannot honour are noise here.
"$dir/bench/orvalin_bench" "${1:-21}" \
    2> >(grep -v -e XDG_RUNTIME_DIR -e 'This plugin does not support' >&2)
