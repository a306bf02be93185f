#!/usr/bin/env bash
# Measures what Vuviduzo costs while the strip is hidden: the share of one CPU the program uses
# over a stretch of seconds (30 by default) and its resident memory, on a virtual X display of its
# own with the simulated desktop's apps (whose Zoom is in a call, so the meeting poll runs).
# NOTCH=200x32 gives the display a stand-in notch, so that the pointer poll watches it four times
# a second, as on a laptop. Builds the program first.
#
#   [NOTCH=WIDTHxHEIGHT] tools/idle-cpu.sh [SECONDS]
#
# Prints the figures; fails when the CPU share reaches 0.2 %.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
"$root/tools/build.sh" vuviduzo >/dev/null
exe="${VUVIDUZO_BUILD_DIR:-$root/build}/vuviduzo"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vuviduzo-idle.XXXXXX")
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1512x982x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
read -r -t 20 display <"$scratch/display"
mkdir -m 700 "$scratch/config" "$scratch/runtime"

env -u WAYLAND_DISPLAY DISPLAY=":$display" QT_QPA_PLATFORM=xcb \
  XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" \
  VUVIDUZO_DESKTOP=simulated ${NOTCH:+VUVIDUZO_NOTCH=$NOTCH} "$exe" 2>"$scratch/program.log" &
program_pid=$!
for _ in $(seq 1 200); do
  grep -q "Vuviduzo is running." "$scratch/program.log" 2>/dev/null && break
  sleep 0.1
done
grep -q "Vuviduzo is running." "$scratch/program.log" || { cat "$scratch/program.log"; exit 1; }
# Let the start-up work (first reads, the first meeting poll) pass.
sleep 5

cpu_ns() {
  # Nanoseconds on a CPU of every thread of the process (the first field of each schedstat).
  cat /proc/"$program_pid"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum }'
}
before=$(cpu_ns)
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpu_ns)
end=$(date +%s.%N)
rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status")

awk -v ns="$((after - before))" -v s="$start" -v e="$end" -v rss="$rss" 'BEGIN {
  cpu = 100 * (ns / 1e9) / (e - s)
  printf "Idle CPU over %.1f s with the strip hidden: %.3f %% of one CPU (%.1f ms)\n", e - s, cpu, ns / 1e6
  printf "Resident memory: %.1f MiB\n", rss / 1024
  exit (cpu >= 0.2) ? 1 : 0
}'
