#!/usr/bin/env bash
# Installs what the ARM64 cross build and its emulated test run need: the
# arm64 architecture in dpkg, Debian's aarch64 cross compiler, the arm64
# development packages Creak links against and qemu's user-mode emulator.
# Only missing packages are installed. Idempotent.
set -euo pipefail

packages=(
  cmake pkg-config ninja-build g++-aarch64-linux-gnu qemu-user
  nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core
  libsdl2-dev:arm64 libbullet-dev:arm64 librecast-dev:arm64
  libopenal-dev:arm64 libpugixml-dev:arm64 libgles-dev:arm64
  libegl-dev:arm64 libgl1-mesa-dri:arm64 libegl-mesa0:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

added_arch=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
  added_arch=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ] && [ "$added_arch" -eq 0 ]; then
  exit 0
fi

echo "arm64-deps: installing ${missing[*]}"
# dpkg's lock may be held by another install on a shared machine: retry.
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  if "${sudo_cmd[@]}" apt-get update -qq &&
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
    echo "arm64-deps: done"
    exit 0
  fi
  echo "arm64-deps: apt failed (attempt $attempt), retrying in 30 s" >&2
  sleep 30
done
exit 1
