#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format. A checkout without git
# checks every C++ file below the top folder.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi

if git rev-parse --show-toplevel >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -name '*.cpp' -o -name '*.h' | grep -v '^./build')
fi

report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 clang-format --dry-run --Werror 2>"$report"; then
  grep -E '^[^ ].*: error:' "$report" | cut -d: -f1 | sort -u | sed 's/^/format: differs from .clang-format: /' >&2
  echo "format: 'clang-format -i FILE' fixes them" >&2
  exit 1
fi
echo "format: all ${#files[@]} C++ files match .clang-format"
