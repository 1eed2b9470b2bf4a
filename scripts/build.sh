#!/usr/bin/env bash
# Configures and builds the whole tree in ./build (Ninja, ccache), or only
# the targets named in TROVA_BUILD_TARGETS (space-separated). A fresh folder
# gets the unity batches scripts/test.sh and CI use (8 sources, 16 test
# files); options given on the first call come after them and win.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
build="${BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
    -DTROVA_UNITY_BATCH_SIZE=8 -DTROVA_TEST_UNITY_BATCH_SIZE=16 "$@"
fi
read -r -a targets <<< "${TROVA_BUILD_TARGETS:-}"
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
else
  cmake --build "$build" -j"$(nproc)"
fi
