#!/usr/bin/env bash
# The program reaches the pen platform and the display only through its binding
# (src/platform): nothing in src/ includes a header of host/stylink or
# host/display.
set -euo pipefail
cd "$(dirname "$0")/.."

if found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?host/(stylink|display)/' src); then
  printf '%s\n' "$found"
  echo "includes: src/ reaches into host/stylink or host/display above; go through src/platform" >&2
  exit 1
fi
echo "includes: src/ includes nothing of host/stylink or host/display"
