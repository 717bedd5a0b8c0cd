#!/usr/bin/env bash
# Sets everything up and plays Creak. Extra arguments go to `creak`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
exec ./build/default/creak "$@"
