#!/bin/sh
# Small drawings that cost much unless the work is bounded (arrays of arrays, arcs of bulge
# 1e300, a text of 8 MB): detection, a pick and PDF plots in cadhost, with time and peak memory.
#   scripts/bench_costly.sh [BUILD_DIR]
# Builds cadhost, the 2025 module and the bench in a Release build folder.
set -e
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build-release}
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target costly_drawings_bench -j4
exec "$build/bench/costly_drawings_bench"
