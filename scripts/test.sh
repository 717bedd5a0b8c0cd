#!/usr/bin/env bash
# Sets everything up, checks the C++ layout (tools/check-format) and runs
# every test: the optimised build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
jobs="$(nproc)"
bash scripts/install-deps.sh
# Layout first: a file clang-format would change fails the run in seconds.
echo "== format"
bash tools/check-format
# The number text tests also run under a decimal-comma locale; make it once.
bash scripts/test-locale.sh
for preset in default sanitize; do
  bash scripts/build.sh "$preset"
  echo "== tests ($preset)"
  ctest --preset "$preset" -j "$jobs"
done
# A short run of every fuzz target over its kept corpus (the sanitize build
# above made them); a finding fails the run.
echo "== fuzz"
bash scripts/fuzz.sh 7
