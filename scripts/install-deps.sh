#!/usr/bin/env bash
# Installs the Debian packages Haulpark builds, tests and runs with; only what is missing.
# Non-interactive; runs apt-get update only when something has to be installed.
set -euo pipefail

# What the build, the tests and the package use: compilers and build tools, the libraries the
# program links, the font it draws with, the GL drivers of offscreen rendering, the test and
# benchmark frameworks, dpkg-dev (the package's dependency list) and clang-format (the CI layout
# check).
packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev clang-format
  libsdl2-dev libgl1-mesa-dev libgl1-mesa-dri libepoxy-dev
  libglm-dev libimgui-dev libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev ca-certificates libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  fonts-dejavu-core
)
# Used when present, never required: ccache makes rebuilds fast (scripts/build.sh picks it up).
optional=(ccache)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

for p in "${optional[@]}"; do
  if ! command -v "$p" >/dev/null 2>&1; then
    echo "install-deps: optional $p is not installed (apt-get install $p for faster rebuilds)"
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
