#!/usr/bin/env bash
# Configures and builds one preset of CMakePresets.json (debug, release, asan) into
# build/<preset>.
#   scripts/build.sh [preset] [--target NAME] [-DOPTION=VALUE ...]   (HAULPARK_JOBS=N limits parallel jobs)
# Options go to the configure step; --target builds only that target. Uses ccache when present.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset=release
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  preset="$1"
  shift
fi
targets=()
configure=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) configure+=("$1"); shift ;;
  esac
done

if command -v ccache >/dev/null 2>&1; then
  configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cd "$root"
cmake --preset "$preset" "${configure[@]}" >/dev/null
cmake --build --preset "$preset" -j "${HAULPARK_JOBS:-$(nproc)}" "${targets[@]}"
