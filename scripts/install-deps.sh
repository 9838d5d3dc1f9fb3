#!/usr/bin/env bash
# Installs the Debian packages Haulpark builds, tests and runs with; only what is missing.
# Non-interactive; runs apt-get update only when something has to be installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libgl1-mesa-dev libgl1-mesa-dri libepoxy-dev
  libglm-dev libimgui-dev libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  fonts-dejavu-core xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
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
