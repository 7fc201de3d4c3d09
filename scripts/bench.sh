#!/usr/bin/env bash
# Builds Orvalin (Release) and runs its benchmarks against the floor, the toolkit alone doing the
# same job, then prints one table with the figures and their ratios.
#   bench.sh [RUNS]   start-ups of each kind (default 21), alternating; repaints 10 times as many
# The build goes to build/bench, or to $ORVALIN_BENCH_BUILD if set.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

dir=${ORVALIN_BENCH_BUILD:-build/bench}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" --target orvalin_bench -j "$(nproc)" >/dev/null
# The offscreen platform's notes about window hints it cannot honour are noise here.
QT_QPA_PLATFORM=offscreen "$dir/bench/orvalin_bench" --runs "${1:-21}" \
    2> >(grep -v -e XDG_RUNTIME_DIR -e 'This plugin does not support' >&2)
