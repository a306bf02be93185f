#!/usr/bin/env bash
# Builds everything and runs every test and check: include directions, formatting, the unit and
# end-to-end tests, an optimised (Release) build of the libraries, and a bounded fuzzing run.
# Warnings are errors throughout.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
"$root/tools/setup.sh"

"$root/tools/check-includes.sh"
"$root/tools/format.sh" --check

build="${VUVIDUZO_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DVUVIDUZO_WARNINGS_AS_ERRORS=ON >/dev/null
"$root/tools/build.sh"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# GCC warns differently at -O3, so the libraries are also built as a packager would (Release),
# with warnings as errors. Tests and benchmarks are not built there.
release="${VUVIDUZO_RELEASE_BUILD_DIR:-$root/build-release}"
echo "Building the libraries in Release (-O3)"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVUVIDUZO_WARNINGS_AS_ERRORS=ON -DVUVIDUZO_BUILD_TESTS=OFF -DVUVIDUZO_BUILD_BENCH=OFF >/dev/null
if ! cmake --build "$release" --target vuviduzo_core vuviduzo_platform_sim \
  vuviduzo_platform_posix vuviduzo_platform_desktop vuviduzo_ui vuviduzo_app \
  >"$release/build.log" 2>&1; then
  grep -v '^\[[0-9]*/[0-9]*\] ' "$release/build.log" | tail -200
  exit 1
fi
echo "The libraries build in Release."

"$root/tools/fuzz.sh" "${VUVIDUZO_FUZZ_SECONDS:-15}"
