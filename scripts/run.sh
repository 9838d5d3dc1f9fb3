#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game: in a window where
# there is a display, else the headless demo run. Arguments go to the program (see --help).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release --target haulpark

binary="$root/build/release/haulpark"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$binary" "$@"
fi
echo "run.sh: no display; running the headless demo (the autopilot plays the stored level)" >&2
exec "$binary" --demo "$@"
