#!/usr/bin/env bash
# Wall time per game-minute of a headless bot run: the bot plays the House
# from a new game with the enemy off (the same run every time) for its whole
# way out; the time is the median of RUNS whole-process runs divided by the
# game minutes the run covered (menu and loading included).
#
# Usage: bench/bot_minute.sh [RUNS] [CREAK] [EXTRA ARGS...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
creak="${2:-$root/build/default/creak}"
shift $(( $# > 2 ? 2 : $# ))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
times=()
game=0
for i in $(seq "$runs"); do
  rm -rf "$work/data"
  start=$(date +%s.%N)
  "$creak" --headless --autopilot --no-enemy --seconds 960 --data-dir "$work/data" "$@" > "$work/out.jsonl"
  end=$(date +%s.%N)
  times+=("$(echo "$end - $start" | bc -l)")
  # The run's clock at its last line: the game time it covered.
  game=$(tail -1 "$work/out.jsonl" | sed -E 's/^\{"t":([0-9.]+).*/\1/')
done
median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
printf 'game time %.1f s; wall %.3f s (median of %d); %.1f ms of wall time per game-minute\n' \
  "$game" "$median" "$runs" "$(echo "$median * 1000 * 60 / $game" | bc -l)"
