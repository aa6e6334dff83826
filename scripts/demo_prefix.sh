# Sourced by the scripts that photograph the window: the programs built, and the demo's game
# folder and folder card where a player keeps them (C:\Games of the wine prefix's own drive, so
# that the window shows C:\Games\Roadvex Nightrun 2), with the demo save imported once.

# Builds the demo's maker and the Windows program.
build_demo_programs() {
  bash scripts/install-deps.sh
  cmake --preset native >/dev/null
  cmake --build --preset native --target make_demo >/dev/null
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target cardferry >/dev/null
}

# Makes the demo in the build's prefix, its save imported as the profile $1, and sets
# WINEPREFIX, $game and $card (the paths as the program is given them). Call it once the
# virtual display is up: wine's desktop process keeps the display the first run found.
make_demo_in_prefix() {
  export WINEPREFIX="$root/build/wineprefix" WINEDEBUG=-all LANG=C.UTF-8
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
  give_prefix_wine_fonts
  local demo="$WINEPREFIX/drive_c/Games"
  rm -rf "$demo"
  build/native/tests/make_demo "$demo" >/dev/null
  game='C:\Games\Roadvex Nightrun 2'
  card='C:\Games\Mcd001'
  wine build/windows/cardferry.exe --game "$game" "$card" --import 1 --name "$1" >/dev/null
}
