#!/usr/bin/env bash
# The Windows program started as a user starts it (no console option) where no window can be
# made: wine on a display that is not there, as a Windows session without a desktop. It must
# end with exit code 1 and say why, with the system's own words, instead of ending silently.
# Run by scripts/test-all.sh with its wine prefix; the wine server is ended before and after,
# since it keeps the display its first program found.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${CARDFERRY_EXE:-$PWD/build/windows/cardferry.exe}
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wineprefix} WINEDEBUG=-all LANG=C.UTF-8
fail() { printf 'window cannot open: FAILED: %s\n' "$*" >&2; exit 1; }

# A display number nothing listens on.
display=199
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display - 1)); done
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
code=0
out=$(DISPLAY=":$display" timeout 120 wine "$exe" 2>/dev/null) || code=$?
wineserver -k >/dev/null 2>&1 || true
[ "$code" -eq 1 ] || fail "the program ended with $code, not 1"
case "$out" in
  "Cardferry cannot open its window: "?*.) ;;
  *) fail "it said: $out" ;;
esac
printf 'window cannot open: exit 1, and it says: %s\n' "$out"
