#!/usr/bin/env bash
# Installs the Debian packages Creak needs to build, test and play.
# Only missing packages are installed; prints what it installs. Idempotent.
set -euo pipefail

packages=(
  cmake g++ pkg-config ninja-build python3
  libsdl2-dev libbullet-dev librecast-dev libopenal-dev libpugixml-dev
  nlohmann-json3-dev libglm-dev libstb-dev libgles-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev clang-format
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
