#!/usr/bin/env bash
# Takes the picture of the main window that the README shows (docs/window.png): builds the
# Windows program, makes the demo's game folder and folder card where a player keeps them (in
# C:\Games of the wine prefix's own drive, so that the window shows C:\Games\Roadvex Nightrun 2),
# imports the demo save once as Player1 from the command line, then opens the window under wine
# on a virtual display with a name typed in and photographs it with imagemagick.
# Usage: scripts/window-screenshot.sh [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-docs/window.png}
source scripts/demo_prefix.sh
build_demo_programs

# The display comes first: wine's desktop process, started by the first wine run, keeps the
# display it found for every later run of the same wine server.
source scripts/virtual_display.sh
start_virtual_display
trap 'stop_virtual_display' EXIT
make_demo_in_prefix Player1
CARDFERRY_NAME=Kim wine build/windows/cardferry.exe --game "$game" "$card" >/dev/null 2>&1 &
program=$!
window=$(find_main_window)
[ -n "$window" ] || { echo "the window did not open" >&2; kill "$program"; exit 1; }
sleep 2
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
xdotool windowfocus --sync "$window" key Escape
wait "$program"
echo "$out: $(identify -format '%wx%h' "$out")"
