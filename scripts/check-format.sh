#!/usr/bin/env bash
# Checks that every C++ file tracked by git is laid out as .clang-format says; prints the files
# clang-format would change and exits 1 if there are any. Fix them with:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format: not a git checkout; nothing to check"
  exit 0
fi

# One clang-format per batch of files, a few batches at a time; each file it would change is
# reported as "file:line:col: warning: code should be clang-formatted".
report="$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r -n 40 -P "${HAULPARK_JOBS:-2}" clang-format --dry-run 2>&1 || true)"
mapfile -t changed < <(grep -E ': (warning|error): code should be clang-formatted' <<<"$report" |
  sed -E 's/:[0-9]+:[0-9]+: (warning|error): .*//' | sort -u)

if [ ${#changed[@]} -ne 0 ]; then
  echo "check-format: clang-format would change these files:" >&2
  printf '  %s\n' "${changed[@]}" >&2
  exit 1
fi
echo "check-format: all tracked C++ files are formatted"
