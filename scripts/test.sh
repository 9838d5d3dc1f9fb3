#!/usr/bin/env bash
# Installs what is missing, builds the release (or, with --debug, the debug) preset and the
# sanitizer preset, runs every test of each, and checks the layout of the tracked C++ files.
# Exits non-zero when anything fails.
#   scripts/test.sh            release + asan
#   scripts/test.sh --debug    debug + asan
#   scripts/test.sh --quick    release only
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
main_preset=release
with_asan=1
for arg in "$@"; do
  case "$arg" in
    --debug) main_preset=debug ;;
    --quick) with_asan=0 ;;
    *) echo "test.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh"

# Tests run headless; a window is never needed.
unset DISPLAY WAYLAND_DISPLAY || true
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run_tests() {
  local preset="$1" dir="$root/build/$1"
  echo "== tests: $preset"
  # ctest's own summary line ("100% tests passed, 0 tests failed out of N") is its last output.
  ctest --test-dir "$dir" --output-on-failure -j "${HAULPARK_JOBS:-$(nproc)}" --timeout 600
}

status=0
"$root/scripts/build.sh" "$main_preset" -DHAULPARK_TESTS=ON
run_tests "$main_preset" || status=1

if [ "$with_asan" = 1 ]; then
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1"
  "$root/scripts/build.sh" asan -DHAULPARK_TESTS=ON
  run_tests asan || status=1
fi

# The layout of every tracked C++ file, as .clang-format says.
"$root/scripts/check-format.sh" || status=1

if [ "$status" = 0 ]; then echo "test.sh: all tests passed"; else echo "test.sh: FAILURES" >&2; fi
exit "$status"
