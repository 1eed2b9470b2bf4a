#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
start=$(date +%s)
scripts/install-deps.sh
# A fresh build folder gets line-table debug information only (-g1, smaller
# objects, faster links) and no benchmarks (no test runs them; scripts/build.sh
# builds them, and scripts/bench.sh in a Release folder of their own); see
# docs/build-notes.md.
scripts/build.sh -DTROVA_DEBUG_INFO=lines -DTROVA_BUILD_BENCH=OFF
build="${BUILD_DIR:-$root/build}"
if cmake --build "$build" --target help | grep -q '^all_qmllint'; then
  cmake --build "$build" --target all_qmllint
fi
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600 || status=$?
echo "test.sh: install, build and tests took $(( $(date +%s) - start )) s"
exit $status
