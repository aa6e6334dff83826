#!/usr/bin/env bash
# Times whole runs of the Linux console program against the floor of the same work done by the
# system's tools (cat, cp, sync, mv, /bin/true), all in one run, and prints every ratio beside
# its goal: --list over 100 card images, --export onto a card with ECC, --help, and the peak
# memory of --list on a 256 MiB file. The inputs are made afresh in a temporary folder and
# removed at the end. Usage: scripts/bench-processes.sh [REPEAT] (median of REPEAT runs, 15).
# Also runs the Google benchmarks first when BENCH_MICRO=1.
set -euo pipefail
cd "$(dirname "$0")/.."
repeat=${1:-15}

cmake --preset native >/dev/null
cmake --build --preset native --target cardferry make_bench_inputs cardferry_bench >/dev/null

if [ "${BENCH_MICRO:-0}" = 1 ]; then
  build/native/bench/cardferry_bench
  echo
fi

inputs=$(mktemp -d "${TMPDIR:-/tmp}/cardferry-bench.XXXXXX")
trap 'rm -rf "$inputs"' EXIT
build/native/bench/make_bench_inputs "$inputs" >/dev/null
sync

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'),"\
     "inputs on $(df --output=fstype "$inputs" | tail -1) ($(df --output=source "$inputs" | tail -1))"
echo "Program: build/native/cardferry ($(git rev-parse --short HEAD 2>/dev/null || echo '?'))"
echo
python3 scripts/time_processes.py build/native/cardferry "$inputs" "$repeat"
