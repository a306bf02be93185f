#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format and the root .clang-format.
# Usage: tools/format.sh          rewrite the files in place
#        tools/format.sh --check  change nothing; list the files that differ and fail if any do
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

files=()
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(find app bench core fuzz platform tests ui -type f \( -name '*.cpp' -o -name '*.hpp' \
  -o -name '*.h' \) -print0 | sort -z)

if [ "${1:-}" = "--check" ]; then
  # One run over every file: clang-format names each file that differs in its diagnostics.
  drifting="$(clang-format --style=file --dry-run --Werror "${files[@]}" 2>&1 |
    sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error: .*/\1/p' | sort -u)" || true
  if [ -n "$drifting" ]; then
    echo "Not formatted (run tools/format.sh):"
    echo "$drifting" | sed 's/^/  /'
    exit 1
  fi
  echo "All ${#files[@]} C++ files are formatted."
else
  clang-format --style=file -i "${files[@]}"
fi
