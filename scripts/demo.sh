#!/usr/bin/env bash
# Builds the Linux program and runs it on a bundled demo: a game folder of the PC port and a
# PCSX2 folder card with one USA save, made afresh in build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset native >/dev/null
cmake --build --preset native --target cardferry make_demo >/dev/null
demo=build/demo
build/native/tests/make_demo "$demo" >/dev/null
game="$demo/Roadvex Nightrun 2"

run() { printf '\n$ cardferry %s\n' "$*"; build/native/cardferry "$@" || true; }
run --list --game "$game" "$demo/Mcd001"
