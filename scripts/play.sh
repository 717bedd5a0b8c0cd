#!/usr/bin/env bash
# Sets everything up and plays Creak. Extra arguments go to `creak`.
# Builds only the game and its assets, not the tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default creak
exec ./build/default/creak "$@"
