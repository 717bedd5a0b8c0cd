#!/usr/bin/env bash
# The peer house, timed as whole processes, with 1, 10 and 50 enemies:
#   - creak-peer-house (the house played in its own process): start-up to
#     the first frame, frames per second, cost of a frame, peak memory;
#   - `creak --headless` on the scene and walk that creak-peer-house writes
#     (its navigation mesh baked beside it first, as the shipped levels'):
#     process start to the end of the first frame (a --seconds 0 run), the
#     whole run of the house's frames, its peak resident memory, and from
#     those the cost of a frame;
# then the cost each added enemy puts on a frame (between 1 and 10, and 1
# and 50 enemies). Every figure is the median of RUNS runs. Processor
# times ("cpu") vary far less than wall times on a busy machine.
#
# Usage: bench/peer_house.sh [RUNS] [CREAK] [PEER_HOUSE]
#   (5 runs of build/default/creak and build/default/creak-peer-house;
#   CREAK may be another build's binary, timed on the same scene files)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
creak="${2:-$root/build/default/creak}"
peer="${3:-$root/build/default/creak-peer-house}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
enemies=(1 10 50)

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
json() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p"; }

frames=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["frames"])' \
  "$root/bench/data/peer_house.json")
dt=$(python3 -c 'import json, sys; print(repr(json.load(open(sys.argv[1]))["dt"]))' \
  "$root/bench/data/peer_house.json")
seconds=$(awk -v f="$frames" -v dt="$dt" 'BEGIN { printf "%.9f", (f - 1) * dt }')

declare -A in_frame in_cpu cr_frame cr_cpu
echo "creak-peer-house (median of $runs):"
for n in "${enemies[@]}"; do
  st=() stc=() fr=() frc=() pk=() fps=()
  for _ in $(seq "$runs"); do
    line=$("$peer" --enemies "$n" | tail -n 1)
    st+=("$(json startup_ms <<<"$line")")
    stc+=("$(json startup_cpu_ms <<<"$line")")
    fr+=("$(json frame_us <<<"$line")")
    frc+=("$(json frame_cpu_us <<<"$line")")
    pk+=("$(json peak_mib <<<"$line")")
    fps+=("$(json fps <<<"$line")")
  done
  in_frame[$n]=$(printf '%s\n' "${fr[@]}" | median)
  in_cpu[$n]=$(printf '%s\n' "${frc[@]}" | median)
  printf '  %2d enemies: start-up %s ms (cpu %s), %s frames/s, %s us a frame (cpu %s), peak %s MiB\n' "$n" \
    "$(printf '%s\n' "${st[@]}" | median)" "$(printf '%s\n' "${stc[@]}" | median)" \
    "$(printf '%s\n' "${fps[@]}" | median)" "${in_frame[$n]}" "${in_cpu[$n]}" \
    "$(printf '%s\n' "${pk[@]}" | median)"
done

echo "creak --headless --scene (peer house) --input (walk), $frames frames (median of $runs):"
for n in "${enemies[@]}"; do
  "$peer" --enemies "$n" --write-scene "$work/house_$n.json" --write-input "$work/walk.txt"
  # Its navigation mesh baked beside it (navmesh/PeerHouse.bin), as the
  # shipped levels have theirs, so start-up reads the mesh instead of
  # building it.
  "$creak" --bake-navmesh "$work/navmesh" --scene "$work/house_$n.json" >/dev/null
  st=() stc=() full=() fullc=() pk=()
  for _ in $(seq "$runs"); do
    rm -rf "$work/data" && mkdir "$work/data"
    a=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$work/use" "$creak" --headless --scene "$work/house_$n.json" \
      --input "$work/walk.txt" --seconds 0 --data-dir "$work/data" >/dev/null
    b=$(date +%s%N)
    st+=("$(((b - a) / 1000))")
    stc+=("$(tail -n 1 "$work/use" | awk '{ printf "%d", ($2 + $3) * 1e6 }')")
    rm -rf "$work/data" && mkdir "$work/data"
    a=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$work/use" "$creak" --headless --scene "$work/house_$n.json" \
      --input "$work/walk.txt" --seconds "$seconds" --data-dir "$work/data" >/dev/null
    b=$(date +%s%N)
    full+=("$(((b - a) / 1000))")
    fullc+=("$(tail -n 1 "$work/use" | awk '{ printf "%d", ($2 + $3) * 1e6 }')")
    pk+=("$(tail -n 1 "$work/use" | awk '{ print $1 }')")
  done
  s_us=$(printf '%s\n' "${st[@]}" | median)
  f_us=$(printf '%s\n' "${full[@]}" | median)
  k=$(printf '%s\n' "${pk[@]}" | median)
  sc_us=$(printf '%s\n' "${stc[@]}" | median)
  fc_us=$(printf '%s\n' "${fullc[@]}" | median)
  cr_frame[$n]=$(awk -v f="$f_us" -v s="$s_us" -v n="$frames" 'BEGIN { printf "%.2f", (f - s) / (n - 1) }')
  cr_cpu[$n]=$(awk -v f="$fc_us" -v s="$sc_us" -v n="$frames" 'BEGIN { printf "%.2f", (f - s) / (n - 1) }')
  printf '  %2d enemies: start-up %.1f ms (cpu %.0f), whole run %.1f ms (cpu %.0f), %s us a frame (cpu %s),' \
    "$n" "$(awk -v v="$s_us" 'BEGIN { print v / 1000 }')" "$(awk -v v="$sc_us" 'BEGIN { print v / 1000 }')" \
    "$(awk -v v="$f_us" 'BEGIN { print v / 1000 }')" "$(awk -v v="$fc_us" 'BEGIN { print v / 1000 }')" \
    "${cr_frame[$n]}" "${cr_cpu[$n]}"
  printf ' peak %.1f MiB\n' "$(awk -v v="$k" 'BEGIN { print v / 1024 }')"
done

per() { awk -v a="$1" -v b="$2" -v n="$3" 'BEGIN { printf "%.2f", (b - a) / (n - 1) }'; }
echo "each added enemy, us a frame (creak-peer-house wall / cpu; creak --headless wall / cpu):"
for n in 10 50; do
  printf '  1 to %2d enemies: %s / %s; %s / %s\n' "$n" "$(per "${in_frame[1]}" "${in_frame[$n]}" "$n")" \
    "$(per "${in_cpu[1]}" "${in_cpu[$n]}" "$n")" "$(per "${cr_frame[1]}" "${cr_frame[$n]}" "$n")" \
    "$(per "${cr_cpu[1]}" "${cr_cpu[$n]}" "$n")"
done
