#!/usr/bin/env bash
# Builds Vuviduzo and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into a build
# folder of their own and runs the suite under them: every CTest test, the program's and the
# desktop's end-to-end tests too (the program they start is the sanitized one). Any memory error,
# undefined behaviour or leak of the program's own code fails the run; leaks inside system
# libraries are suppressed by tools/lsan-suppressions.txt. Once built, the run takes about a quarter
# of an hour at three jobs; the first build of the folder takes an hour or more.
# VUVIDUZO_SANITIZE_DIR names the build folder (build-sanitize/ by default); extra arguments go to
# ctest (for example -R SettingsWindow).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VUVIDUZO_SANITIZE_DIR:-$root/build-sanitize}"
jobs="${VUVIDUZO_SANITIZE_JOBS:-3}"
"$root/tools/setup.sh"
# The sanitizers' runtimes for g++.
for p in libasan8 libubsan1; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends libasan8 \
      libubsan1 >/dev/null
    break
  fi
done

# -O1 keeps the run bearable and the reports exact; line tables alone (-g1) name every frame without
# the gigabytes of full debug information. Undefined behaviour aborts like a memory error. Warnings
# stay warnings: under the sanitizers GCC 12 warns of uninitialised values inside libstdc++ (in
# std::expected's string) that the optimised build does not. Tests get four times their time, as
# the checks slow everything down.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DVUVIDUZO_BUILD_BENCH=OFF \
    -DVUVIDUZO_WARNINGS_AS_ERRORS=OFF -DVZ_TEST_TIMEOUT=120 >/dev/null
fi
cmake --build "$build" -j "$jobs"

# A report ends the process that made it with a failure, so its test fails; leaks are looked for
# at every exit. UBSan's reports carry their stack.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0"
started=$SECONDS
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" || status=$?
echo "Sanitized run: $((SECONDS - started)) s"
exit "$status"
