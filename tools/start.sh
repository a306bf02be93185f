#!/usr/bin/env bash
# Builds Vuviduzo and starts it. Without a display it runs on a virtual X display (Xvfb) with a
# private runtime folder and session bus, and says how to look at it; in a Wayland session it runs
# through XWayland.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" vuviduzo
exe="${VUVIDUZO_BUILD_DIR:-$root/build}/vuviduzo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No display: a virtual one (Xvfb) with a runtime folder and a session bus of this run's own,
  # all ended and removed when the program stops. The settings stay the user's.
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/vuviduzo-run.XXXXXX")
  xvfb_pid=""
  cleanup() {
    if [ -n "$xvfb_pid" ]; then
      kill "$xvfb_pid" 2>/dev/null || true
      wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
  }
  trap cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mkfifo "$scratch/display"
  Xvfb -displayfd 3 -screen 0 1512x982x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  number=""
  if ! read -r -t 20 number <"$scratch/display" || [ -z "$number" ]; then
    cat "$scratch/xvfb.log" >&2
    echo "The virtual X display (Xvfb) did not start." >&2
    exit 1
  fi
  mkdir -m 700 "$scratch/runtime"
  echo "No display found: Vuviduzo runs on the virtual X display :$number (1512x982) with a" \
    "private session bus; to look at it: import -display :$number -window root vuviduzo.png" \
    "(ImageMagick), or start another app there with DISPLAY=:$number."
  status=0
  env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS DISPLAY=":$number" \
    XDG_RUNTIME_DIR="$scratch/runtime" XDG_SESSION_TYPE=x11 QT_QPA_PLATFORM=xcb \
    dbus-run-session -- "$exe" "$@" || status=$?
  exit "$status"
fi
if [ -n "${WAYLAND_DISPLAY:-}" ] || [ "${XDG_SESSION_TYPE:-}" = wayland ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "Vuviduzo runs on X11, and this Wayland session offers no XWayland (DISPLAY is not set)." >&2
    exit 1
  fi
  echo "Wayland session: Vuviduzo runs through XWayland. Its hot keys and the clicks it watches" \
    "reach it only from apps that run through XWayland too."
fi
exec env QT_QPA_PLATFORM=xcb "$exe" "$@"
