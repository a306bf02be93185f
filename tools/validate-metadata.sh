#!/usr/bin/env bash
# Checks the desktop entry and the AppStream metadata with Debian's own validators
# (desktop-file-utils and appstream, installed by tools/setup.sh).
# Usage: tools/validate-metadata.sh DESKTOP-ENTRY METAINFO
set -euo pipefail
desktop-file-validate "$1"
appstreamcli validate --no-net "$2"
