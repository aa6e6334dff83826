#!/usr/bin/env bash
# The demo of the window (scripts/demo.sh --window): the demo's game folder and folder card,
# opened in the Windows program's window under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target make_demo >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target cardferry >/dev/null
demo="$root/build/demo"
rm -rf "$demo"
build/native/tests/make_demo "$demo" >/dev/null
winpath() { printf 'Z:%s' "${1//\//\\}"; }
game=$(winpath "$demo/Roadvex Nightrun 2")
card=$(winpath "$demo/Mcd001")

own_display=${DISPLAY:-}
source scripts/virtual_display.sh
[ -n "$own_display" ] || { start_virtual_display; trap 'stop_virtual_display' EXIT; }
export WINEPREFIX="$root/build/wineprefix" WINEDEBUG=-all LANG=C.UTF-8
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1

if [ -n "$own_display" ]; then
  echo "The window is open on $own_display: select the save, type a name, press Import."
  wine build/windows/cardferry.exe --game "$game" "$card"
else
  wine build/windows/cardferry.exe --game "$game" "$card" >/dev/null 2>&1 &
  program=$!
  window=$(find_main_window)
  [ -n "$window" ] || { echo "the window did not open" >&2; exit 1; }
  sleep 1
  echo "Typing the name Demo into the window and pressing Enter."
  xdotool windowfocus --sync "$window" type --delay 50 Demo
  xdotool key Return
  sleep 1
  import -window "$window" "$demo/window.png"
  echo "The window as it looked: $demo/window.png"
  xdotool key Escape
  wait "$program"
fi
printf '\n$ ls "%s/saves"\n' "$demo/Roadvex Nightrun 2"
ls -l "$demo/Roadvex Nightrun 2/saves" 2>/dev/null || echo "(no profile made)"
