#!/usr/bin/env bash
# Photographs the window in every language, for a translator or a reviewer to look at: the main
# window, the help window and the export dialog, each as the player sees it, under wine on a
# virtual display, into build/language-shots/LANG-main.png, -help.png and -export.png. The
# window is opened with --lang and driven with the keys a player presses (Alt+H for help;
# Alt+P, Down and Alt+E for the export of the first profile).
# Usage: scripts/language-screenshots.sh [LANG...]   (all of them without one)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
langs=("$@")
[ "${#langs[@]}" -gt 0 ] || langs=(en de es pt-BR ru zh-CN qps-ploc)
out="$root/build/language-shots"
source scripts/demo_prefix.sh
build_demo_programs

source scripts/virtual_display.sh
start_virtual_display
trap 'stop_virtual_display' EXIT
make_demo_in_prefix Player1
mkdir -p "$out"
for lang in "${langs[@]}"; do
  wine build/windows/cardferry.exe --lang "$lang" --game "$game" "$card" >/dev/null 2>&1 &
  program=$!
  window=$(find_main_window)
  [ -n "$window" ] || { echo "the window did not open in $lang" >&2; kill "$program"; exit 1; }
  sleep 2
  import -window root "$out/$lang-main.png"
  xdotool windowfocus --sync "$window" key alt+h
  sleep 2
  import -window root "$out/$lang-help.png"
  # Enter presses the help window's OK; should it reach the main window instead, it does
  # nothing there (Import is off), where Esc would close the program.
  xdotool key Return
  sleep 3
  # The window is looked for again: wine may have given it another X window meanwhile.
  window=$(find_main_window)
  xdotool windowfocus --sync "$window" key alt+p
  sleep 0.5
  xdotool key Down
  sleep 0.5
  xdotool key alt+e
  sleep 2
  import -window root "$out/$lang-export.png"
  xdotool key Escape
  sleep 3
  window=$(find_main_window)
  xdotool windowfocus --sync "$window" key Escape
  wait "$program" || true
  echo "$lang: $out/$lang-main.png, -help.png, -export.png"
done
