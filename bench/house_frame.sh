#!/usr/bin/env bash
# The cost of a House frame in a whole `creak --headless` process, without
# drawing and with `--draw` (every frame drawn offscreen at the headless
# screen size, 1280 x 720, as a window would). The run plays the route's
# walk (tests/world/fixtures/house_walk.txt) with the enemy on, at the fixed
# step of 1/60 s. A frame's cost is (time of an N-frame run - time of a
# one-frame run) / (N - 1), so start-up and the level's load drop out.
# Every time is the median of RUNS runs, wall and processor ("cpu") time;
# the processor time varies far less on a busy machine.
#
# Usage: bench/house_frame.sh [RUNS] [CREAK] [FRAMES] [DRAWN_FRAMES]
#   (5 runs of build/default/creak; 4,560 frames (the walk's first 76 s of
#   game time) without drawing, 300 frames (the first 5 s) drawn; the
#   undrawn cost is also measured over the drawn runs' frames, to compare
#   like with like).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
creak="${2:-$root/build/default/creak}"
frames="${3:-4560}"
drawn="${4:-300}"
walk="$root/tests/world/fixtures/house_walk.txt"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# One timed run of "$@": wall and processor microseconds.
timed() {
  rm -rf "$work/data" && mkdir "$work/data"
  local TIMEFORMAT='%3R %3U %3S' t
  t=$({ time "$@" >/dev/null 2>"$work/err"; } 2>&1) || {
    echo "house_frame: $* failed: $(cat "$work/err")" >&2
    exit 1
  }
  awk '{ printf "%d %d\n", $1 * 1e6, ($2 + $3) * 1e6 }' <<<"$t"
}
# Seconds of game time that make a run of N frames.
seconds() { awk -v f="$1" 'BEGIN { printf "%.9f", (f - 1) / 60 }'; }
# "wall cpu" microseconds a frame of runs with the options "$@", over N frames.
per_frame() {
  local n="$1"
  shift
  local one=() onec=() many=() manyc=() w c
  for _ in $(seq "$runs"); do
    read -r w c < <(timed "$creak" --headless --scene House --input "$walk" --seconds 0 \
      --data-dir "$work/data" "$@")
    one+=("$w") onec+=("$c")
    read -r w c < <(timed "$creak" --headless --scene House --input "$walk" --seconds "$(seconds "$n")" \
      --data-dir "$work/data" "$@")
    many+=("$w") manyc+=("$c")
  done
  awk -v a="$(printf '%s\n' "${one[@]}" | median)" -v b="$(printf '%s\n' "${many[@]}" | median)" \
    -v ac="$(printf '%s\n' "${onec[@]}" | median)" -v bc="$(printf '%s\n' "${manyc[@]}" | median)" \
    -v n="$n" 'BEGIN { printf "%.1f %.1f\n", (b - a) / (n - 1), (bc - ac) / (n - 1) }'
}

read -r hw hc < <(per_frame "$frames")
read -r sw sc < <(per_frame "$drawn")
read -r dw dc < <(per_frame "$drawn" --draw)
printf '%s, House with the walk (median of %s runs, load %s):\n' "$creak" "$runs" \
  "$(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '  a frame without drawing: %s us (cpu %s) over %s frames, %s us (cpu %s) over the first %s\n' \
  "$hw" "$hc" "$frames" "$sw" "$sc" "$drawn"
printf '  a frame drawn (--draw): %s ms (cpu %s) over the first %s frames\n' \
  "$(awk -v v="$dw" 'BEGIN { printf "%.1f", v / 1000 }')" "$(awk -v v="$dc" 'BEGIN { printf "%.1f", v / 1000 }')" \
  "$drawn"
