#!/usr/bin/env bash
# The bot (`creak --autopilot`) plays the House from a new game (the main
# menu's NEW GAME) with the seeds 1 to 10, with the enemy off and on, and
# prints per seed how the run ended (escaped, caught with no lives left, or
# stuck: 60 s of game time without progress), the level's game time, the
# lives left and, for a stuck run, its goal and position. A run lasts at
# most 15 minutes of game time in the level.
#
# Usage: bench/bot_escape.sh [CREAK] [PARALLEL]   (build/default/creak, 4 at once)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
creak="${1:-$root/build/default/creak}"
parallel="${2:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
for mode in no-enemy enemy; do
  extra=""
  [ "$mode" = no-enemy ] && extra="--no-enemy"
  for seed in 1 2 3 4 5 6 7 8 9 10; do
    echo "$seed $mode ${extra:--}"
  done
done | xargs -P "$parallel" -L 1 bash -c '
  seed=$0 mode=$1 extra=$2; [ "$extra" = - ] && extra=""
  dir='"$work"'/$mode-$seed
  mkdir -p "$dir"
  # The menu and the loading come first: 16 minutes of run time.
  '"$creak"' --headless --autopilot --seconds 960 --seed "$seed" $extra --data-dir "$dir" > "$dir/out.jsonl"
  end=$(grep -E "\"autopilot\":\"(escaped|caught|stuck)\"" "$dir/out.jsonl" | tail -1)
  echo "$mode seed $seed: ${end:-no end within the run}"
' | sort -k1,1 -k3,3n
