#!/usr/bin/env bash
# Times whole runs of the Linux console program against the floor of the same work done by the
# system's tools (cat, cp, sync, mv, /bin/true), all in one run, and prints every ratio beside
# its goal: --list over 100 card images, --export onto a card with ECC, --help, the peak memory
# of --list on a 256 MiB file, and --export onto a new card (time_new_card.py). The inputs are
# made afresh in a temporary folder and removed at the end.
# Usage: scripts/bench-processes.sh [REPEAT] (median of REPEAT runs, 15).
# Also runs the Google benchmarks first when BENCH_MICRO=1. With BENCH_WINDOW=1 it then times
# the Windows program's window under wine on a virtual display (time_window.py, median of
# WINDOW_REPEAT runs, 7): from start to the window shown with the saves of WINDOW_CARDS cards
# (20), and from Esc to the end, beside the console's --list of the same cards under wine.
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
echo
python3 scripts/time_new_card.py build/native/cardferry "$inputs" "$repeat"

if [ "${BENCH_WINDOW:-0}" = 1 ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target cardferry empty_window >/dev/null
  source scripts/virtual_display.sh
  start_virtual_display
  export WINEPREFIX="${WINEPREFIX:-$PWD/build/wineprefix}" WINEDEBUG=-all LANG=C.UTF-8
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
  (wineserver -p -f >/dev/null 2>&1 &)
  trap 'wineserver -k >/dev/null 2>&1 || true; stop_virtual_display; rm -rf "$inputs"' EXIT
  echo
  python3 scripts/time_window.py build/windows/cardferry.exe "$inputs" "${WINDOW_REPEAT:-7}" \
    "${WINDOW_CARDS:-20}" build/windows/empty_window.exe
fi
