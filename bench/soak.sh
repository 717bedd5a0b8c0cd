#!/usr/bin/env bash
# A soak: the bot plays the House again and again for HOURS of game time at
# full speed (a new game, escape or caught, back to the main menu, and every
# third game saved halfway and continued from the menu's CONTINUE), the
# enemy on. Prints the run's report at each quarter of the game time
# (frames, games, escapes, games lost, lives lost, stuck runs, continues,
# error lines so far and the resident memory in KiB), the first error lines
# if any, and whether the last quarter's memory is within 5% of the first.
#
# Usage: bench/soak.sh [HOURS] [CREAK] [SEED]   (10 hours of build/default/creak, seed 1)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
hours="${1:-10}"
creak="${2:-$root/build/default/creak}"
seed="${3:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
seconds=$(echo "$hours * 3600" | bc -l)
start=$(date +%s.%N)
"$creak" --headless --autopilot --soak --seed "$seed" --seconds "$seconds" --data-dir "$work/data" > "$work/out.jsonl"
end=$(date +%s.%N)
grep '"soak"' "$work/out.jsonl"
grep '"error"' "$work/out.jsonl" | head -5 || true
printf 'wall time %.1f s for %s hours of game time\n' "$(echo "$end - $start" | bc -l)" "$hours"
grep '"soak"' "$work/out.jsonl" | sed -E 's/.*"residentKiB":([0-9]+).*/\1/' | awk '
  NR == 1 {first = $1} {last = $1}
  END {printf "memory: first quarter %d KiB, last %d KiB (%+.1f%%): %s\n", first, last,
       100 * (last - first) / first, (last <= first * 1.05 && last >= first * 0.95) ? "within 5%" : "NOT within 5%"}'
