#!/usr/bin/env bash
# Builds Vuviduzo and starts it. Without a display it runs on a virtual X display (Xvfb).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" vuviduzo
exe="${VUVIDUZO_BUILD_DIR:-$root/build}/vuviduzo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running Vuviduzo on a virtual X display (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1512x982x24" "$exe" "$@"
fi
exec "$exe" "$@"
