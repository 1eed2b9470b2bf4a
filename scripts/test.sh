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
# grep reads the whole list: with -q it would stop at the first match, the
# build tool would die of a broken pipe and, under pipefail, the lint would
# be skipped without a word.
if cmake --build "$build" --target help | grep '^all_qmllint' >/dev/null; then
  cmake --build "$build" --target all_qmllint
fi
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
status=0
# Two tests more than cores: many of them wait on event loops, timers and
# child processes, so that on 2 cores 4 at once take two thirds of the time
# 2 do, and every test is written to pass beside others.
jobs=$(( $(nproc) + 2 ))
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600 || status=$?
echo "test.sh: install, build and tests took $(( $(date +%s) - start )) s"
exit $status
