# Sourced by the scripts that run the program or the tests on a virtual X display of their own.
#
#   start_virtual_display PREFIX WIDTHxHEIGHT
#
# makes a scratch folder ($scratch, named after PREFIX), starts Xvfb on a free display
# ($display, the number alone) and removes both when the script exits. Exits with a message when
# Xvfb does not start.
start_virtual_display() {
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  xvfb_pid=""
  trap stop_virtual_display EXIT
  # Xvfb picks a free display and writes its number to the pipe once it accepts connections.
  mkfifo "$scratch/display"
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  display=""
  if ! read -r -t 20 display <"$scratch/display" || [ -z "$display" ]; then
    cat "$scratch/xvfb.log" >&2
    echo "The virtual X display (Xvfb) did not start." >&2
    exit 1
  fi
}

stop_virtual_display() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  unmount_below "${scratch:?}"
  rm -rf "$scratch" || echo "Could not remove the scratch folder $scratch." >&2
}

# A desktop portal started in the session mounts its document folder under the session's runtime
# folder and unmounts it only as it ends, which may be after the session. Detaching such mounts
# lets the scratch folder go at once.
unmount_below() {
  local point
  while read -r point; do
    fusermount3 -u -z "$point" 2>/dev/null || fusermount -u -z "$point" 2>/dev/null ||
      umount -l "$point" 2>/dev/null || true
  done < <(awk -v below="$1/" 'index($5, below) == 1 { print $5 }' /proc/self/mountinfo 2>/dev/null)
}
