#!/usr/bin/env bash
# Checks that includes only point down the layers: core includes no platform backend, ui or app
# (and no Qt); ui includes no platform backend or app; platform includes nothing of core, ui or
# app, its interfaces include only interfaces, and no backend includes another (the application
# chooses between them). Prints each offending line; fails on any.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

status=0
# check FOLDER PATTERN WHY: fails on every include in FOLDER whose target matches PATTERN.
check() {
  local folder="$1" pattern="$2" why="$3" found
  found="$(grep -rnE --include='*.hpp' --include='*.cpp' --include='*.h' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder" || true)"
  if [ -n "$found" ]; then
    echo "$why:"
    echo "$found" | sed 's/^/  /'
    status=1
  fi
}

backends='platform/(sim|posix|desktop)/'
check core "$backends|ui/|app/" "core includes a platform backend, ui or app"
check core "Q[A-Za-z]+(>|\\.h>)|Qt[A-Za-z]*/" "core includes Qt"
check ui "$backends|app/" "ui includes a platform backend or app"
check platform "core/|ui/|app/" "platform includes core, ui or app"
check platform/api "platform/(sim|posix|desktop)/" "platform/api includes a backend"
check platform/sim "platform/(posix|desktop)/" "platform/sim includes another backend"
check platform/posix "platform/(sim|desktop)/" "platform/posix includes another backend"
check platform/desktop "platform/(sim|posix)/" "platform/desktop includes another backend"

if [ "$status" -eq 0 ]; then
  echo "Includes follow the layers."
fi
exit "$status"
