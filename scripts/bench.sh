#!/usr/bin/env bash
# Builds the benchmarks in a Release folder of their own (build-bench/, or
# BENCH_DIR), without tests and without precompiled headers: every benchmark,
# or only those named (bench_enginetick ...). Run them from build-bench/bench/.
# scripts/test.sh builds no benchmark; scripts/build.sh builds them in Debug.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
build="${BENCH_DIR:-$root/build-bench}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTROVA_BUILD_TESTS=OFF -DTROVA_USE_PCH=OFF
fi
if [ $# -gt 0 ]; then
  cmake --build "$build" -j"$(nproc)" --target "$@"
else
  cmake --build "$build" -j"$(nproc)" --target benchmarks
fi
echo "bench.sh: the benchmarks are in $build/bench"
