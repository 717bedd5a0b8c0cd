#!/usr/bin/env bash
# Builds the fuzz targets (the sanitize preset: clang, ASan + UBSan) and runs
# each one over its corpus for a time: scripts/fuzz.sh [SECONDS_PER_TARGET]
# [TARGET...] (default 10 s each, every target under fuzz/). New inputs found
# go to a scratch folder (emptied first), not into the kept corpus; a crash
# leaves its input in build/sanitize/fuzz-findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shift || true
bash scripts/build.sh sanitize
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do
    [ -e "$f" ] || continue
    targets+=("$(basename "$f" .cpp)")
  done
fi
mkdir -p build/sanitize/fuzz-findings
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
for t in "${targets[@]}"; do
  scratch="build/sanitize/fuzz-work/$t"
  rm -rf "$scratch"
  rm -f build/sanitize/fuzz-findings/"$t"-*  # this run's findings only
  mkdir -p "$scratch" "fuzz/corpus/$t"
  # The shipped files of a target's kind seed it beside its kept corpus.
  seeds=("fuzz/corpus/$t")
  case "$t" in
    scene) seeds+=(assets/scenes) ;;
    services) seeds+=(assets/config) ;;
  esac
  echo "== fuzz $t (${seconds}s)"
  "./build/sanitize/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/sanitize/fuzz-findings/$t-" -print_final_stats=1 \
    "$scratch" "${seeds[@]}" 2>&1 | grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss|==[0-9]+==|SUMMARY|INFO: Running|.*ERROR)' || true
  if ls build/sanitize/fuzz-findings/"$t"-* >/dev/null 2>&1; then
    echo "fuzz $t: finding(s) in build/sanitize/fuzz-findings/" >&2
    exit 1
  fi
done
