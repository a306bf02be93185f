#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Vuviduzo needs, when missing.
# When something is missing and another installation holds the package lock (apt, an update
# notifier), it says so and waits for that one to finish, for at most ten minutes.
#
# Sourced (as its test does), it only defines its functions; each of `package_status`,
# `package_lock_held`, `now`, `pause` and `install_packages` may then be stood in for.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache mold
  qt6-base-dev libgl1-mesa-dev libxkbcommon-dev
  nlohmann-json3-dev libicu-dev libssl-dev libsecret-1-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth zsh fonts-dejavu-core fonts-inter breeze-icon-theme libqt6svg6
  dbus at-spi2-core mousepad libpulse-dev pulseaudio pulseaudio-utils
  libxcb1-dev libxcb-xtest0-dev libxcb-xinput-dev libxcb-xkb-dev libxcb-shape0-dev openbox xdg-utils libglib2.0-bin
  clang libclang-rt-14-dev clang-format
  desktop-file-utils appstream
)

# The files apt and dpkg lock while they work.
package_lock_files=(
  /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
  /var/cache/apt/archives/lock
)
# How long to wait for another installation (seconds), and how often to look again.
package_lock_wait=600
package_lock_poll=5

# What dpkg says of a package, a line per architecture it knows it for: "<want> <error>
# <status>", such as "install ok installed"; nothing for a package it does not know.
package_status() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null || true
}

# The packages of the arguments that are not installed. A package whose triggers are still to
# run ("triggers-pending", "triggers-awaited") is installed, as is one on hold.
missing_packages() {
  local package status present
  for package in "$@"; do
    present=""
    while read -r _ _ status; do
      case "$status" in
        installed | triggers-pending | triggers-awaited) present=yes ;;
      esac
    done <<<"$(package_status "$package")"
    [ -n "$present" ] || echo "$package"
  done
}

# Whether another process holds one of the package locks. apt and dpkg lock with fcntl, so
# trying the lock here (flock) would prove nothing; the kernel's list of locks is read instead,
# which takes no lock.
package_lock_held() {
  local file inode
  for file in "${package_lock_files[@]}"; do
    inode="$(stat -c %i "$file" 2>/dev/null)" || continue
    if grep -qE "^[0-9]+: .*:${inode} " /proc/locks 2>/dev/null; then
      return 0
    fi
  done
  return 1
}

now() { date +%s; }
pause() { sleep "$1"; }

# Waits while another installation holds the package lock, saying so; fails once the wait has
# lasted `package_lock_wait` seconds.
wait_for_package_lock() {
  package_lock_held || return 0
  local minutes=$((package_lock_wait / 60)) start
  echo "Another package installation is running; waiting for it to finish (at most $minutes minutes)."
  start="$(now)"
  while package_lock_held; do
    if (($(now) - start >= package_lock_wait)); then
      echo "Another package installation still holds the package lock after $minutes minutes;" \
        "run this again once it has finished." >&2
      return 1
    fi
    pause "$package_lock_poll"
  done
  echo "The other package installation has finished."
}

# Installs the packages with apt-get, through sudo when not run as root. apt waits for the lock
# too, should another installation take it in between.
install_packages() {
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  local lock=(-o "DPkg::Lock::Timeout=$package_lock_wait")
  "${sudo[@]}" apt-get "${lock[@]}" update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq \
    --no-install-recommends "$@" >/dev/null
}

main() {
  local missing=()
  mapfile -t missing < <(missing_packages "${packages[@]}")
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    wait_for_package_lock || return 1
    install_packages "${missing[@]}"
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
