#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time over its committed corpus.
# Usage: tools/fuzz.sh [seconds per target, default 20]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
build="${VUVIDUZO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVUVIDUZO_FUZZ=ON >/dev/null
fi
cmake --build "$build"
declare -A corpus=([CustomActionList]=custom_actions [AppSetStore]=app_sets [URLPolicy]=url_policy
  [AppSetFile]=app_set_files [DesktopEntry]=desktop_entries)
for name in CustomActionList AppSetStore URLPolicy AppSetFile DesktopEntry; do
  work="$(mktemp -d)"
  cp "$root/fuzz/corpus/${corpus[$name]}"/* "$work/"
  echo "Fuzzing $name for ${seconds}s"
  # -timeout: an input that takes longer than 10 s counts as a hang; leaks fail the run too.
  "$build/fuzz/fuzz_$name" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 -close_fd_mask=3 >"$work.log" 2>&1 || { tail -50 "$work.log"; exit 1; }
  rm -rf "$work" "$work.log"
done
echo "Fuzzing found nothing."
