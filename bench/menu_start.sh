#!/usr/bin/env bash
# Wall time from process start to the end of the main menu's first frame,
# headless: `creak` runs Start (one second of game time, stepped as fast as
# the machine goes), the splash and the menu, and stops after the menu's
# first frame. Prints every run's time and the median.
#
# Usage: bench/menu_start.sh [RUNS] [CREAK]   (10 runs of build/default/creak)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-10}"
creak="${2:-$root/build/default/creak}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy

# The menu scene switch is reported at the end of the frame before the
# menu's first frame; the run stops one frame (1/60 s) after it.
first=$("$creak" --headless --seconds 2 --data-dir "$data" |
  sed -n 's/^{"t":\([0-9.]*\),"scene":"MainMenu"}$/\1/p' | head -n 1)
[ -n "$first" ] || { echo "menu_start: the run never reached the main menu" >&2; exit 1; }
until=$(awk -v t="$first" 'BEGIN { printf "%.6f", t + 1 / 60 }')

times=()
for _ in $(seq "$runs"); do
  rm -rf "${data:?}"/*
  start=$(date +%s%N)
  "$creak" --headless --seconds "$until" --data-dir "$data" >/dev/null
  end=$(date +%s%N)
  times+=("$(( (end - start) / 1000 ))")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v until="$until" '
  { t[NR] = $1 }
  END { printf "process start to the main menu'"'"'s first frame (game time %s s), %d runs: " \
               "fastest %.1f ms, median %.1f ms, slowest %.1f ms\n",
               until, NR, t[1] / 1000, t[int((NR + 1) / 2)] / 1000, t[NR] / 1000 }'
