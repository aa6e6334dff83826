#!/usr/bin/env bash
# Builds the Linux program and runs it on a bundled demo, made afresh in build/demo: a game
# folder of the PC port, a PCSX2 folder card holding one USA save, and an 8 MiB card image.
# The demo lists the folder card, imports its save as the profile Demo, exports the profile
# onto the card image, and lists the card with the backup it kept.
set -euo pipefail
cd "$(dirname "$0")/.."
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
