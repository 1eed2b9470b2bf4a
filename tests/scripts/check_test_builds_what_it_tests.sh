#!/usr/bin/env bash
# scripts/test.sh configures a fresh build folder without the benchmarks (no
# test runs them) and with line tables only, builds it and runs CTest under
# xvfb-run; scripts/build.sh alone keeps the benchmarks. Runs copies of the
# scripts with cmake, the package check and xvfb-run replaced by stand-ins
# that log how they were called.
# Usage: check_test_builds_what_it_tests.sh <source folder>
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/stand-ins"
cp "$src/scripts/test.sh" "$src/scripts/build.sh" "$work/tree/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$work/tree/scripts/install-deps.sh"
printf '#!/bin/sh\necho "cmake $*" >> "$CALLS"\n' > "$work/stand-ins/cmake"
printf '#!/bin/sh\necho "xvfb-run $*" >> "$CALLS"\n' > "$work/stand-ins/xvfb-run"
chmod +x "$work/tree/scripts/install-deps.sh" "$work/stand-ins/cmake" "$work/stand-ins/xvfb-run"
export CALLS="$work/calls"
fail() { cat "$CALLS"; echo "FAIL: $*"; exit 1; }

PATH="$work/stand-ins:$PATH" BUILD_DIR="$work/build" \
  bash "$work/tree/scripts/test.sh" > "$work/out" 2>&1 || { cat "$work/out"; exit 1; }
configure="$(grep -- '^cmake -S' "$CALLS" || true)"
[ -n "$configure" ] || fail "test.sh did not configure the fresh folder"
grep -q -- '-DTROVA_BUILD_BENCH=OFF' <<< "$configure" || fail "test.sh builds the benchmarks"
grep -q -- '-DTROVA_DEBUG_INFO=lines' <<< "$configure" || fail "test.sh builds full debug information"
grep -q -- '^cmake --build [^ ]*build -j' "$CALLS" || fail "test.sh did not build the whole folder"
grep -q -- '^xvfb-run .*ctest --test-dir [^ ]*build' "$CALLS" || fail "test.sh did not run the tests"

: > "$CALLS"
PATH="$work/stand-ins:$PATH" BUILD_DIR="$work/build" \
  bash "$work/tree/scripts/build.sh" > "$work/out" 2>&1 || { cat "$work/out"; exit 1; }
if grep -q -- 'TROVA_BUILD_BENCH' "$CALLS"; then
  fail "build.sh turns the benchmarks off"
fi
echo "PASS: test.sh builds without benchmarks and runs CTest; build.sh keeps them"
