#!/usr/bin/env bash
# Installs what is missing, configures (once) and builds a preset.
# usage: scripts/build.sh [default|debug|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/install-deps.sh
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset"
