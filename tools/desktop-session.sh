#!/usr/bin/env bash
# Runs a command inside a private desktop session: its own X server (Xvfb), its own session bus
# and, through it, the desktop's accessibility bus. Nothing of the user's own session is touched:
# settings, data and caches go to a temporary folder that is removed afterwards.
#
#   tools/desktop-session.sh [--machine-services] COMMAND [ARGUMENTS...]
#
# The session bus starts only the accessibility bus and what the command puts in the folder
# $VUVIDUZO_BUS_SERVICES (see tools/private-bus.sh): the tests see the same session whatever the
# machine has installed. With --machine-services it starts whatever the machine offers its session
# buses instead (a keyring, portals, the services of KDE or GNOME apps), as the checks by hand with
# real apps want.
#
# Exits with the command's status, or with 77 (and a line saying what is missing) when a tool the
# session needs is not installed.
set -euo pipefail

machine_services=""
if [ "${1:-}" = --machine-services ]; then
  machine_services=yes
  shift
fi
if (($# == 0)); then
  echo "usage: $0 [--machine-services] COMMAND [ARGUMENTS...]" >&2
  exit 2
fi

skip() {
  echo "SKIPPED: $*" >&2
  exit 77
}
command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb)."
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed (Debian package dbus-bin)."
[ -x /usr/libexec/at-spi-bus-launcher ] ||
  skip "the accessibility bus launcher is not installed (Debian package at-spi2-core)."

# shellcheck source=tools/virtual-display.sh
. "$(dirname "$0")/virtual-display.sh"
start_virtual_display vuviduzo-session 1280x800

mkdir -m 700 "$scratch/runtime" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/home"
export DISPLAY=":$display"
export XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data"
export XDG_CACHE_HOME="$scratch/cache"
export HOME="$scratch/home"
export XDG_SESSION_TYPE=x11
export GSETTINGS_BACKEND=memory
export NO_AT_BRIDGE=0
export VUVIDUZO_DESKTOP_SESSION="$scratch"
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER QT_QPA_PLATFORM

status=0
if [ -n "$machine_services" ]; then
  dbus-run-session -- "$@" || status=$?
else
  "$(dirname "$0")/private-bus.sh" --accessibility "$@" || status=$?
fi
exit "$status"
