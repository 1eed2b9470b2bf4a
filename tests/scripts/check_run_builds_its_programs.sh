#!/usr/bin/env bash
# scripts/run.sh builds only the programs it runs (the controller and the
# video and audio modules it loads) and starts the controller with the user's
# arguments. Runs copies of the scripts with cmake, the package check and the
# program replaced by stand-ins that log how they were called.
# Usage: check_run_builds_its_programs.sh <source folder>
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/stand-ins" "$work/build/bin"
cp "$src/scripts/run.sh" "$src/scripts/build.sh" "$work/tree/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$work/tree/scripts/install-deps.sh"
printf '#!/bin/sh\necho "cmake $*" >> "$CALLS"\n' > "$work/stand-ins/cmake"
printf '#!/bin/sh\necho "TrovaPro2 $*" >> "$CALLS"\n' > "$work/build/bin/TrovaPro2"
chmod +x "$work/tree/scripts/install-deps.sh" "$work/stand-ins/cmake" "$work/build/bin/TrovaPro2"
: > "$work/build/build.ninja" # configured already
export CALLS="$work/calls"
PATH="$work/stand-ins:$PATH" BUILD_DIR="$work/build" QT_QPA_PLATFORM=offscreen \
  bash "$work/tree/scripts/run.sh" show.arc2 > "$work/out" 2>&1 || { cat "$work/out"; exit 1; }
cat "$CALLS"
builds="$(grep -c -- '^cmake --build' "$CALLS" || true)"
[ "$builds" = 1 ] || { echo "FAIL: expected one build, got $builds"; exit 1; }
line="$(grep -- '^cmake --build' "$CALLS")"
targets="$(sed -n 's/.* --target \(.*\)$/\1/p' <<< "$line")"
[ "$targets" = "TrovaPro2 mediaopencv audioffmpeg Viscora2" ] || { echo "FAIL: run.sh builds \"${targets:-everything}\""; exit 1; }
grep -qx 'TrovaPro2 --demo show.arc2' "$CALLS" || { echo "FAIL: the controller was not started as asked"; exit 1; }
echo "PASS: run.sh builds only TrovaPro2, mediaopencv, audioffmpeg and Viscora2"
