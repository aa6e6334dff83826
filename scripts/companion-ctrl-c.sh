#!/usr/bin/env bash
# Ctrl+C typed on the console while the console companion cardferry.com waits for the program:
# the program is told and ends in its own time, and the companion must still be there to end
# with the program's exit code (a companion killed by the Ctrl+C would give the prompt back
# while the program still runs, with no exit code of it). Under wine on a terminal of its own
# (script(1)), since wine gives a console only to programs started on one; the program is a
# stand-in (tests/tools/interrupted.cpp) that ends 0.3 s after Ctrl+C with exit code 42.
# Run by scripts/test-all.sh with its wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CARDFERRY_BUILD:-$PWD/build/windows}
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wineprefix} WINEDEBUG=-all
fail() { printf 'companion Ctrl+C: FAILED: %s\n' "$*" >&2; exit 1; }
win() { printf 'Z:%s' "$1" | tr / '\\'; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$build/cardferry.com" "$folder/cardferry.com"
cp "$build/tests/interrupted.exe" "$folder/cardferry.exe"
command="wine '$(win "$build/tests/console_interrupt.exe")' '$(win "$folder/ready")'"
command+=" '$(win "$folder/result")' '$(win "$folder/cardferry.com")' '$(win "$folder/ready")'"
timeout 90 script -qec "$command" /dev/null >/dev/null 2>&1 || true
[ -f "$folder/result" ] || fail "the console's Ctrl+C was never sent"
result=$(tr -d '\r\n' <"$folder/result")
[ "$result" = 42 ] || fail "the companion ended with $result, not with the program's 42"
echo "companion Ctrl+C: the program was told, and the companion waited and ended with its exit code 42"
