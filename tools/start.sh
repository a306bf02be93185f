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
  # shellcheck source=tools/virtual-display.sh
  . "$root/tools/virtual-display.sh"
  start_virtual_display vuviduzo-run 1512x982
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mkdir -m 700 "$scratch/runtime"
  echo "No display found: Vuviduzo runs on the virtual X display :$display (1512x982) with a" \
    "private session bus; to look at it: import -display :$display -window root vuviduzo.png" \
    "(ImageMagick), or start another app there with DISPLAY=:$display."
  status=0
  env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS DISPLAY=":$display" \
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
