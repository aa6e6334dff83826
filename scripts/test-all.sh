#!/usr/bin/env bash
# Builds both programs and runs every test: the native unit tests and the end-to-end tests of
# the Linux program, a short run of every fuzz target, then the Windows unit tests under wine
# and the end-to-end tests of the Windows program under wine, and the window's tests under wine
# on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh

step() { printf '\n== %s (at %d s)\n' "$*" "$SECONDS"; }

step "native build"
cmake --preset native >/dev/null
cmake --build --preset native

step "native tests"
ctest --preset native

step "lint"
bash scripts/lint.sh

step "fuzz targets, 20 s each"
bash scripts/fuzz.sh 20

step "native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

step "Windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows

step "Windows tests under wine"
export WINEPREFIX="$root/build/wineprefix" WINEDEBUG=-all LANG=C.UTF-8
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
# One wine server for all the runs: starting it anew for every process costs seconds each.
(wineserver -p -f >/dev/null 2>&1 &)
trap 'wineserver -k >/dev/null 2>&1 || true; stop_virtual_display 2>/dev/null || true' EXIT
wine build/windows/tests/cardferry_tests.exe --gtest_brief=1
CARDFERRY_EXE="$root/build/windows/cardferry.exe" build/native/tests/cardferry_e2e --gtest_brief=1

step "the window under wine on a virtual display"
source scripts/virtual_display.sh
start_virtual_display
wine build/windows/tests/cardferry_window_tests.exe --gtest_brief=1

step "all tests passed"
