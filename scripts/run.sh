#!/usr/bin/env bash
# Builds Velumark and starts it in a window: scripts/run.sh [picture.pcx]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build"
exec "$root/build/velumark" "$@"
