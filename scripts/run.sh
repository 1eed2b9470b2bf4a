#!/usr/bin/env bash
# Installs what is missing, builds the controller (with the video and audio
# modules it loads beside it and the 3D visualizer it starts, nothing else:
# scripts/test.sh builds the tests and benchmarks), and starts it on its built-in demo project. Without a display
# it runs offscreen.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
TROVA_BUILD_TARGETS="TrovaPro2 mediaopencv audioffmpeg Viscora2" scripts/build.sh
build="${BUILD_DIR:-$root/build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found, starting the controller with QT_QPA_PLATFORM=offscreen"
  export QT_QPA_PLATFORM=offscreen
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$(mktemp -d)"; chmod 700 "$XDG_RUNTIME_DIR"
fi
exec "$build/bin/TrovaPro2" --demo "$@"
