#!/usr/bin/env bash
# Builds Vuviduzo and starts it. Without a display it runs on a virtual X display (Xvfb); in a
# Wayland session it runs through XWayland.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" vuviduzo
exe="${VUVIDUZO_BUILD_DIR:-$root/build}/vuviduzo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running Vuviduzo on a virtual X display (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1512x982x24" env QT_QPA_PLATFORM=xcb "$exe" "$@"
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
