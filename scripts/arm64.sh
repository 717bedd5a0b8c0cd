#!/usr/bin/env bash
# The ARM64 build and its tests: installs the cross compiler, the arm64
# libraries and qemu (scripts/arm64-deps.sh), cross-builds every target with
# the arm64 preset (warnings are errors, no benchmarks) and runs the suite
# under qemu's user-mode emulator, tests that start `creak` included. Tests
# labelled "long" run in the native suite only.
# usage: scripts/arm64.sh   (JOBS=N to limit parallel jobs; default: nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
bash scripts/arm64-deps.sh
# The arm64 C library may have upgraded the host's, which rebuilds its locales.
bash scripts/test-locale.sh
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
if [ ! -f build/arm64/build.ninja ]; then
  cmake --preset arm64 >/dev/null
fi
start=$SECONDS
cmake --build --preset arm64 -j "$jobs"
built=$SECONDS
echo "== tests (arm64, emulated; label long left out)"
ctest --preset arm64 -j "$jobs" --timeout 600
echo "arm64: build $((built - start)) s, emulated tests $((SECONDS - built)) s"
