#!/usr/bin/env bash
# Makes the README's pictures of the window, under wine on a virtual display, from the demo's
# game folder and cards (with the demo's profile exported onto the card image first):
#   docs/window.png          the main window (through scripts/window-screenshot.sh)
#   docs/export-dialog.png   the export dialog
#   docs/delete-dialog.png   the delete confirmation for a save on a card image
#   docs/help-window.png     the help window
# wine's PrintWindow draws a window with child controls as its background only (the program's
# picture mode gives the right size and header there, but not the controls), so every picture
# is taken from the X screen, with the program driven by xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native --target cardferry make_demo >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target cardferry >/dev/null

bash scripts/window-screenshot.sh docs/window.png

# The game folder and the cards where a player keeps them, on the prefix's own drive: the
# pictures show C:\Games\Roadvex Nightrun 2, not the build's folder.
export WINEPREFIX="$root/build/wineprefix" WINEDEBUG=-all LANG=C.UTF-8
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
source scripts/virtual_display.sh
give_prefix_wine_fonts
demo=$WINEPREFIX/drive_c/Games
rm -rf "$demo"
build/native/tests/make_demo "$demo" >/dev/null
game="$demo/Roadvex Nightrun 2"
build/native/cardferry --game "$game" "$demo/Mcd001" --import 1 --name Demo >/dev/null
build/native/cardferry --export Demo --to "$demo/Mcd002.ps2" --disc europe --game "$game" >/dev/null

source scripts/virtual_display.sh
# The wine server keeps the display its first program found: the picture above was taken on a
# display of its own, now gone, so the server starts anew on this one.
wineserver -k >/dev/null 2>&1 || true
start_virtual_display
trap 'wineserver -k >/dev/null 2>&1 || true; stop_virtual_display' EXIT
exe=build/windows/cardferry.exe
win_game=$(winepath -w "$game")
win_folder_card=$(winepath -w "$demo/Mcd001")
win_card=$(winepath -w "$demo/Mcd002.ps2")
mkdir -p docs

# Every window as the screen shows it, the program driven as a user drives it. Positions are
# client pixels at 96 dots per inch, from the main window's layout for its start size.
wine "$exe" --game "$win_game" "$win_folder_card" "$win_card" &
program=$!
main=$(xdotool search --sync --name '^Cardferry$' | head -1)
sleep 2

# The X window holds the frame too when wine draws it itself (no window manager takes it):
# the client area of 920 × 580 (the start size at 96 dots per inch) lies within the frame's
# border and below its caption.
eval "$(xdotool getwindowgeometry --shell "$main")"
frame_x=$(( (WIDTH - 920) / 2 ))
frame_y=$(( HEIGHT - 580 - frame_x ))
click() {
  xdotool mousemove --window "$main" $(( $1 + frame_x )) $(( $2 + frame_y )) click 1
  sleep 1
}
picture() {  # the newest window of this title, into docs/$2.png, then closed with Esc
  local w=""
  for _ in $(seq 50); do
    # A task dialog may have the main window's own title: take the one that is not it.
    w=$(xdotool search --name "^$1\$" | grep -vx "$main" | tail -1 || true)
    [ -n "$w" ] && break
    sleep 0.2
  done
  sleep 1
  import -window "$w" "docs/$2.png"
  xdotool windowfocus --sync "$w"
  xdotool key Escape
  sleep 1
}

click 800 152  # the profile Demo
click 814 481  # Export to a card or file...
picture 'Export - Cardferry' export-dialog
click 100 184  # the Europe save on the card image
click 497 481  # Delete from card...
picture 'Cardferry' delete-dialog
click 746 31   # Help
picture 'Help - Cardferry' help-window
xdotool windowfocus --sync "$main"
xdotool key Escape
wait "$program"
ls -l docs/window.png docs/export-dialog.png docs/delete-dialog.png docs/help-window.png
