#!/usr/bin/env bash
# The set-up script's package check (tools/setup.sh, sourced), over stand-ins for what dpkg says
# of each package, the package lock, the clock and apt: nothing is installed, apt's own lock is
# never taken and nothing sleeps. The lock check itself is tried on a file of the test's own.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=tools/setup.sh
. "$root/tools/setup.sh"
# The test looks at every status itself.
set +e

failures=0
expect() { # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected [$2], got [$3]" >&2
    failures=$((failures + 1))
  fi
}

# The real lock check, kept before it is stood in for.
eval "real_$(declare -f package_lock_held)"

# ---- Stand-ins -------------------------------------------------------------------------------
declare -A status_of
package_status() { printf '%b' "${status_of[$1]-}"; }
clock=1000
pauses=0
now() { echo "$clock"; }
pause() {
  clock=$((clock + $1))
  pauses=$((pauses + 1))
}
# When the other installation lets the lock go: empty, it holds none; "never", it keeps it.
lock_free_at=""
package_lock_held() {
  [ -n "$lock_free_at" ] && { [ "$lock_free_at" = never ] || ((clock < lock_free_at)); }
}
installed=()
install_packages() { installed+=("$@"); }

log="$(mktemp)"
lockfile="$(mktemp)"
trap 'rm -f "$log" "$lockfile"' EXIT
run_main() {
  main >"$log" 2>&1
  status=$?
}

# ---- What counts as installed ------------------------------------------------------------------
while IFS='|' read -r said missing; do
  status_of=([probe]="$said")
  expect "dpkg says \"$said\"" "$missing" "$(missing_packages probe)"
done <<'TABLE'
install ok installed|
install ok triggers-pending|
install ok triggers-awaited|
hold ok installed|
install ok unpacked|probe
install ok half-configured|probe
deinstall ok config-files|probe
|probe
deinstall ok config-files\ninstall ok installed|
TABLE

# ---- Nothing missing: another installation's lock is no matter ------------------------------
packages=(g++ dbus mousepad)
status_of=([g++]="install ok installed" [dbus]="install ok triggers-pending"
  [mousepad]="install ok installed")
lock_free_at=never
run_main
expect "nothing missing: status" 0 "$status"
expect "nothing missing: output" "" "$(cat "$log")"
expect "nothing missing: installed" "" "${installed[*]}"
expect "nothing missing: waits" 0 "$pauses"

# ---- Something missing while the lock is held: it says so, waits, then installs ------------------
status_of[mousepad]=""
lock_free_at=$((clock + 30))
run_main
expect "missing, lock freed: status" 0 "$status"
expect "missing, lock freed: installed" "mousepad" "${installed[*]}"
expect "missing, lock freed: waited until it was free" $((lock_free_at)) "$clock"
grep -q "^Installing: mousepad$" "$log" || expect "says what it installs" "Installing: mousepad" "$(cat "$log")"
grep -q "waiting for it to finish (at most 10 minutes)" "$log" ||
  expect "says that it waits" "waiting for it to finish" "$(cat "$log")"
grep -q "has finished" "$log" || expect "says when the wait ends" "has finished" "$(cat "$log")"

# ---- The lock is never let go: the wait is bounded, and nothing is installed ----------------------
installed=()
lock_free_at=never
start=$clock
run_main
expect "lock kept: status" 1 "$status"
expect "lock kept: installed" "" "${installed[*]}"
expect "lock kept: gave up after the bound" $((start + package_lock_wait)) "$clock"
grep -q "still holds the package lock after 10 minutes" "$log" ||
  expect "says why it stops" "still holds the package lock" "$(cat "$log")"

# ---- The lock check reads the kernel's locks, taking none ----------------------------------------
package_lock_files=(/nonexistent/vuviduzo-lock "$lockfile")
real_package_lock_held && expect "a free lock file" "free" "held"
exec {fd}>"$lockfile"
flock -n "$fd" || expect "the test takes its own lock" "taken" "refused"
real_package_lock_held || expect "a held lock file" "held" "free"
flock -u "$fd"
exec {fd}>&-
real_package_lock_held && expect "a lock let go" "free" "held"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "setup package check: all checks passed"
