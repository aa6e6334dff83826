#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer; the same build holds the tests under the sanitizers), makes their seed corpora, and runs every target for SECONDS
# (default 60), as many at a time as the machine has cores (or FUZZ_JOBS); FUZZ_TARGETS, a
# list of names, runs only those. Each target keeps
# its corpus in build/fuzz/corpus/TARGET, which later runs go on from, and its log in
# build/fuzz/logs/TARGET.log; a crash, a sanitizer report, a leak, an input that takes over
# 2 s or a run above 512 MiB leaves its input in build/fuzz/artifacts/TARGET/ and makes the
# script fail.
#
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in
  '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac

build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Seeds are made afresh on every run, outside the project's files: cards from the test card
# builder, save files from the program's writers, and the fixtures other tools made, read
# where they lie beside the project when they are there (or in CARDFERRY_SHARED_DIR).
rm -rf "$build/seeds" "$build/artifacts" "$build/logs"
mkdir -p "$build/logs"
"$build/fuzz/make_seeds" "$build/seeds" "${CARDFERRY_SHARED_DIR:-../shared}/fixtures" tests/data/zlib

# Card images reach 8 MiB plus the spare areas (8,650,752 bytes); the card writer's input has
# one more byte in front. The other targets' inputs are save files and their bodies.
card_len=8650752
declare -A max_len=(
  [read_card]=$card_len [open_file]=$card_len [card_writer]=$((card_len + 1))
  [read_psu]=262144 [read_max]=262144 [read_cbs]=262144 [read_sps]=262144 [read_psv]=262144
  [lzari_decode]=262144 [inflate_zlib]=262144 [correct_page]=528
)
all_targets=(read_card card_writer open_file read_psu read_max read_cbs read_sps read_psv
  lzari_decode inflate_zlib correct_page)
# FUZZ_TARGETS="read_sps read_psv" runs only those.
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"
for t in "${targets[@]}"; do
  [ -n "${max_len[$t]:-}" ] || { echo "scripts/fuzz.sh: no target $t" >&2; exit 2; }
done

# AddressSanitizer holds freed memory back (256 MiB by default) to catch late uses of it; with
# inputs of 8 MiB that alone would pass the memory limit, which is meant for the program's own
# use, so the quarantine is kept to 32 MiB.
run_target() {
  local t=$1
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=32" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=512 \
      -max_len="${max_len[$t]}" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$t/" \
      "$build/corpus/$t" "$build/seeds/$t" >"$build/logs/$t.log" 2>&1 && code=0 || code=$?
  echo "$code" >"$build/logs/$t.status"
}

jobs_at_once=${FUZZ_JOBS:-$(nproc)}
echo "Fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs_at_once at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs_at_once" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait
declare -A status
for t in "${targets[@]}"; do
  status[$t]=$(cat "$build/logs/$t.status" 2>/dev/null || echo 1)
done

# One line per target: libFuzzer's count of inputs run and its last coverage figures.
failed=0
printf '\n%-14s %14s %8s %8s %8s  %s\n' target executions cov ft corpus result
for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | grep 'cov:' | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  result=ok
  if [ "${status[$t]}" -ne 0 ] || [ -n "$(ls -A "$build/artifacts/$t")" ]; then
    result="FAILED (exit ${status[$t]}, see $log)"
    failed=1
  fi
  printf '%-14s %14s %8s %8s %8s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" \
    "$result"
done
if [ "$failed" -ne 0 ]; then
  echo
  for t in "${targets[@]}"; do
    [ "${status[$t]}" -eq 0 ] && [ -z "$(ls -A "$build/artifacts/$t")" ] && continue
    echo "== $t"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$build/logs/$t.log" | head -20 || true
  done
  exit 1
fi
echo "all fuzz targets ran clean"
