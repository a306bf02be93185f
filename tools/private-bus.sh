#!/usr/bin/env bash
# Runs a command on a session bus of its own whose configuration is this script's: the bus listens
# in a scratch folder and starts only the services whose files are in the folder named by
# $VUVIDUZO_BUS_SERVICES (empty at first; a test may add its own there). It never starts what the
# machine has installed for its session buses (a keyring, media players, portals), so a test sees
# the same bus on a bare machine and on a full desktop. With --accessibility the desktop's
# accessibility bus (at-spi2-core's launcher) can be started too, as a desktop session needs it.
#
#   tools/private-bus.sh [--accessibility] COMMAND [ARGUMENTS...]
#
# Exits with the command's status.
set -euo pipefail

accessibility=""
if [ "${1:-}" = --accessibility ]; then
  accessibility=yes
  shift
fi
if (($# == 0)); then
  echo "usage: $0 [--accessibility] COMMAND [ARGUMENTS...]" >&2
  exit 2
fi

bus_scratch=$(mktemp -d "${TMPDIR:-/tmp}/vuviduzo-bus.XXXXXX")
trap 'rm -rf "$bus_scratch"' EXIT
mkdir "$bus_scratch/services"

# The folder as text of the configuration file.
xml_folder=$(printf '%s' "$bus_scratch" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g')
cat >"$bus_scratch/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:dir=$xml_folder</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$xml_folder/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
  <!-- The limits of a desktop's session bus (dbus's own session.conf), not the lower ones a bus
       without them keeps: a test of many players or calls meets the bus a person has. -->
  <limit name="max_incoming_bytes">1000000000</limit>
  <limit name="max_incoming_unix_fds">250000000</limit>
  <limit name="max_outgoing_bytes">1000000000</limit>
  <limit name="max_outgoing_unix_fds">250000000</limit>
  <limit name="max_message_size">1000000000</limit>
  <limit name="service_start_timeout">120000</limit>
  <limit name="auth_timeout">240000</limit>
  <limit name="pending_fd_timeout">150000</limit>
  <limit name="max_completed_connections">100000</limit>
  <limit name="max_incomplete_connections">10000</limit>
  <limit name="max_connections_per_user">100000</limit>
  <limit name="max_pending_service_starts">10000</limit>
  <limit name="max_names_per_connection">50000</limit>
  <limit name="max_match_rules_per_connection">50000</limit>
  <limit name="max_replies_per_connection">50000</limit>
</busconfig>
EOF

if [ -n "$accessibility" ]; then
  cat >"$bus_scratch/services/org.a11y.Bus.service" <<EOF
[D-BUS Service]
Name=org.a11y.Bus
Exec=/usr/libexec/at-spi-bus-launcher
EOF
fi

export VUVIDUZO_BUS_SERVICES="$bus_scratch/services"
status=0
dbus-run-session --config-file="$bus_scratch/bus.conf" -- "$@" || status=$?
exit "$status"
