#!/usr/bin/env bash
# Configures and builds Vuviduzo into build/ (or $VUVIDUZO_BUILD_DIR). Extra arguments name targets.
# A new build folder gets the build type $VUVIDUZO_BUILD_TYPE (Release by default: optimised, no
# debug information; RelWithDebInfo or Debug for debug information).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VUVIDUZO_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VUVIDUZO_BUILD_TYPE:-Release}" >/dev/null
fi
if (($#)); then
  cmake --build "$build" --target "$@"
else
  cmake --build "$build"
fi
