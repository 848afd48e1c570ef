#!/usr/bin/env bash
# The arrows between the parts of the tree run one way:
# - abi/ is the vocabulary the program and the platform both speak (operations,
#   call slots, records, keys, byte helpers); it includes nothing of src/, host/
#   or tools/, so either side can take it without the other.
# - the program (src/) reaches the pen platform and the display only through its
#   binding (src/platform): nothing in src/ includes host/stylink or host/display.
# - the host (host/) includes nothing of the program but its entry point, which
#   host/main.cpp calls.
# - the selection is built over the editor: src/editor includes nothing of
#   src/selection and reaches it through src/editor/selection_hooks.h.
set -euo pipefail
cd "$(dirname "$0")/.."

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
entry_point='host/main.cpp:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"src/shell/shell\.h"'
failed=0

fail() {
  printf '%s\n' "$1"
  echo "includes: $2" >&2
  failed=1
}

if found=$(grep -rnE "${include}([^\">]*/)?(src|host|tools)/" abi); then
  fail "$found" "abi/ includes the program, the host or the tools above; it may include only abi/"
fi
if found=$(grep -rnE "${include}([^\">]*/)?host/(stylink|display)/" src); then
  fail "$found" "src/ reaches into host/stylink or host/display above; go through src/platform"
fi
if found=$(grep -rnE "${include}([^\">]*/)?src/" host | grep -vE "^${entry_point}"); then
  fail "$found" "host/ includes the program above; share it through abi/ (only host/main.cpp may include src/shell/shell.h)"
fi
if found=$(grep -rnE "${include}([^\">]*/)?src/selection/" src/editor); then
  fail "$found" "src/editor reaches into src/selection above; declare what it needs in src/editor/selection_hooks.h"
fi
if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "includes: abi/ stands alone, src/ goes through src/platform, host/ reaches src/ only at its entry point, src/editor nothing of src/selection"
