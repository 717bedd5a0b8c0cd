#!/usr/bin/env bash
# Sets everything up and runs every test: the optimised build, then the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
jobs="$(nproc)"
# The number text tests also run under a decimal-comma locale; make it once.
bash scripts/install-deps.sh
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "test.sh: could not make the de_DE.UTF-8 locale" >&2
fi
for preset in default sanitize; do
  bash scripts/build.sh "$preset"
  echo "== tests ($preset)"
  ctest --preset "$preset" -j "$jobs"
done
