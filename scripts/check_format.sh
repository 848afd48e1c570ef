#!/usr/bin/env bash
# Checks the C++ lines that the last commit changed, and those not committed yet,
# against .clang-format. Only changed lines are checked, so code nobody touched
# never fails the check. A checkout without the last commit's parent (a shallow
# clone, the first commit) checks only what is not committed; one without git
# has nothing to compare and passes.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! top=$(git rev-parse --show-toplevel 2>/dev/null) || ! git rev-parse -q --verify HEAD >/dev/null; then
  echo "format: no git history here, nothing to check"
  exit 0
fi
cd "$top"

differ=$(command -v clang-format-diff || ls /usr/bin/clang-format-diff-* 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$differ" ] || ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi

# The first parent: for a merge, what it brought in.
base=HEAD
if git rev-parse -q --verify 'HEAD^1' >/dev/null; then base='HEAD^1'; fi

changes=$(git diff -U0 --no-color --no-ext-diff "$base" -- '*.cpp' '*.h' | "$differ" -p1)
if [ -n "$changes" ]; then
  printf '%s\n' "$changes"
  echo "format: the changed lines above differ from .clang-format; 'git diff -U0 $base | $(basename "$differ") -p1 -i' fixes them" >&2
  exit 1
fi
echo "format: the changed lines match .clang-format"
