#!/usr/bin/env bash
# Whole-process figures of `creak --headless` on one scene: process start to
# the end of the first frame (a --seconds 0 run), the cost of a frame (from
# a run of FRAMES frames), peak resident memory, `creak --help`, and the
# shared libraries the process loads (the executable's own list, and those
# a headless run actually maps, counted from the dynamic loader's log).
# Every time is the median of RUNS runs; processor times ("cpu") vary far
# less than wall times on a busy machine.
#
# Usage: bench/startup.sh [RUNS] [CREAK] [SCENE] [FRAMES]
#   (11 runs of build/default/creak on Greybox, 600 frames; CREAK may be
#   another build's binary, SCENE a name or a scene file). Environment:
#   INPUT=FILE plays that input script; CREAK_PRELOAD="LIB..." loads those
#   shared libraries into creak at start (LD_PRELOAD), e.g. those a build
#   opens on demand, to see what loading them at start costs; CREAK_ASSETS
#   as for creak.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-11}"
creak="${2:-$root/build/default/creak}"
scene="${3:-Greybox}"
frames="${4:-600}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
input=()
[ -n "${INPUT:-}" ] && input=(--input "$INPUT")
run=("$creak")
[ -n "${CREAK_PRELOAD:-}" ] && run=(env "LD_PRELOAD=$CREAK_PRELOAD" "$creak")
seconds=$(awk -v f="$frames" 'BEGIN { printf "%.9f", (f - 1) / 60 }')

# One timed run of "$@": wall and processor microseconds (bash's clock,
# to the millisecond).
timed() {
  rm -rf "$work/data" && mkdir "$work/data"
  local TIMEFORMAT='%3R %3U %3S' t
  t=$({ time "$@" >/dev/null 2>&1; } 2>&1)
  awk '{ printf "%d %d\n", $1 * 1e6, ($2 + $3) * 1e6 }' <<<"$t"
}
# Peak resident KiB of one run of "$@".
peak() {
  rm -rf "$work/data" && mkdir "$work/data"
  /usr/bin/time -f '%M' -o "$work/use" "$@" >/dev/null 2>&1
  tail -n 1 "$work/use"
}

st=()
stc=()
full=()
fullc=()
pk=()
help=()
for _ in $(seq "$runs"); do
  read -r w c < <(timed "${run[@]}" --headless --scene "$scene" "${input[@]}" --seconds 0 --data-dir "$work/data")
  st+=("$w")
  stc+=("$c")
  read -r w c < <(timed "${run[@]}" --headless --scene "$scene" "${input[@]}" --seconds "$seconds" \
    --data-dir "$work/data")
  full+=("$w")
  fullc+=("$c")
  pk+=("$(peak "${run[@]}" --headless --scene "$scene" "${input[@]}" --seconds "$seconds" --data-dir "$work/data")")
  read -r w c < <(timed "${run[@]}" --help)
  help+=("$w")
done
s=$(printf '%s\n' "${st[@]}" | median)
sc=$(printf '%s\n' "${stc[@]}" | median)
f=$(printf '%s\n' "${full[@]}" | median)
fc=$(printf '%s\n' "${fullc[@]}" | median)
rm -rf "$work/data" && mkdir "$work/data"
loaded=$(env LD_DEBUG=libs ${CREAK_PRELOAD:+"LD_PRELOAD=$CREAK_PRELOAD"} "$creak" --headless --scene "$scene" --seconds 0 --data-dir "$work/data" 2>&1 >/dev/null |
  grep -c 'calling init:' || true)
linked=$(ldd "$creak" | grep -vc 'linux-vdso' || true)
printf '%s, %s (median of %s runs)%s:\n' "$creak" "$scene" "$runs" "${CREAK_PRELOAD:+, preloading $CREAK_PRELOAD}"
printf '  start-up to the end of the first frame: %.1f ms (cpu %.1f)\n' "$(awk -v v="$s" 'BEGIN { print v / 1000 }')" \
  "$(awk -v v="$sc" 'BEGIN { print v / 1000 }')"
printf '  a frame: %s us (cpu %s), over %s frames\n' "$(awk -v f="$f" -v s="$s" -v n="$frames" \
  'BEGIN { printf "%.1f", (f - s) / (n - 1) }')" "$(awk -v f="$fc" -v s="$sc" -v n="$frames" \
  'BEGIN { printf "%.1f", (f - s) / (n - 1) }')" "$frames"
printf '  peak resident memory: %.1f MiB\n' "$(printf '%s\n' "${pk[@]}" | median | awk '{ print $1 / 1024 }')"
printf '  creak --help: %.1f ms\n' "$(printf '%s\n' "${help[@]}" | median | awk '{ print $1 / 1000 }')"
printf '  shared libraries: %s linked, %s loaded by the headless run\n' "$linked" "$loaded"
