#!/usr/bin/env bash
# Builds the Linux program and runs it on a bundled demo, made afresh in build/demo: a game
# folder of the PC port, a PCSX2 folder card holding one USA save, and an 8 MiB card image.
# The demo lists the folder card, imports its save as the profile Demo, exports the profile
# onto the card image, and lists the card with the backup it kept.
#
# With --window it builds the Windows program instead and opens its window on the demo under
# wine: on your display when DISPLAY is set (close the window to end the demo), otherwise on a
# virtual display, where it types the name Demo, presses Enter, keeps a picture of the window
# in build/demo/window.png and closes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --window ]; then
  exec bash scripts/demo_window.sh
fi
bash scripts/install-deps.sh native
cmake --preset native >/dev/null
cmake --build --preset native --target cardferry make_demo >/dev/null
demo=build/demo
build/native/tests/make_demo "$demo" >/dev/null
game="$demo/Roadvex Nightrun 2"

run() {
  printf '\n$ cardferry %s\n' "$*"
  build/native/cardferry "$@" || printf '(exit code %s)\n' "$?"
}
run --list --game "$game" "$demo/Mcd001"
run --game "$game" "$demo/Mcd001" --import 1 --name Demo
printf '\n$ ls "%s/saves/Demo"\n' "$game"; ls -l "$game/saves/Demo"
run --export Demo --to "$demo/Mcd002.ps2" --disc europe --game "$game"
run --list --game "$game" "$demo/Mcd002.ps2"
printf '\n$ ls %s\n' "$demo"; ls -l "$demo"
