#!/usr/bin/env bash
# Installs what is missing, configures (once) and builds a preset: every
# target, or only the TARGETs given (and what they need).
# usage: scripts/build.sh [default|debug|sanitize] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
bash scripts/install-deps.sh
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" --target "$@"
else
  cmake --build --preset "$preset"
fi
