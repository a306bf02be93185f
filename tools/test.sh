#!/usr/bin/env bash
# Builds everything and runs every test and check: include directions, formatting, one optimised
# build of the program, its tests and benchmarks with warnings as errors, the unit and end-to-end
# tests, and a bounded fuzzing run.
# VUVIDUZO_BUILD_TYPE picks the build type (Release by default: -O3, no debug information; say
# RelWithDebInfo for debug information).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
"$root/tools/setup.sh"

"$root/tools/check-includes.sh"
"$root/tools/format.sh" --check

build="${VUVIDUZO_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VUVIDUZO_BUILD_TYPE:-Release}" \
  -DVUVIDUZO_WARNINGS_AS_ERRORS=ON >/dev/null
"$root/tools/build.sh"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

"$root/tools/fuzz.sh" "${VUVIDUZO_FUZZ_SECONDS:-15}"
