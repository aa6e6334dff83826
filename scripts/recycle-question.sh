#!/usr/bin/env bash
# The Windows program's Recycle Bin on a drive that has none, under wine with a screen (Xvfb):
# a save's folder on a RAM disk (a tmpfs, where wine's Recycle Bin cannot take it, as Windows'
# cannot on many USB sticks) is never destroyed without a question. The shell asks ("Confirm
# file deletion"); answered No, by Escape or by its key n, the folder stays with every file and
# the delete fails with its own message. A folder on a normal disk still goes to the Recycle
# Bin, with no question. (Without a screen, nobody can be asked and the folder stays too: the
# end-to-end tests prove that.)
#
# Run by scripts/test-all.sh after the Windows tests, with its wine prefix; needs root to mount
# the tmpfs (skipped with a message where mounting is refused) and what
# scripts/install-deps.sh installs (Xvfb, xdotool, wine).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
exe=${CARDFERRY_EXE:-$root/build/windows/cardferry.exe}
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix} WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  # The prefix's processes started on our screen go with it.
  if [ -n "$xvfb_pid" ]; then
    wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
  fi
  if mountpoint -q "$work/ram"; then umount "$work/ram" || umount -l "$work/ram" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

say() { printf 'recycle question: %s\n' "$*"; }
fail() { say "FAILED: $*" >&2; exit 1; }

mkdir -p "$work/ram" "$work/disk" "$work/trash"
if ! mount -t tmpfs -o size=16m tmpfs "$work/ram" 2>/dev/null; then
  say "skipped: no tmpfs can be mounted on this machine (mounting needs root)"
  exit 0
fi

# A display of our own: :41, or the next free one.
display=41
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
  [ "$display" -lt 100 ] || fail "no free X display number"
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY"
# A wine prefix draws on the screen its desktop process was started with; the tests before
# this one ran without a screen, so the prefix's processes (and the wine server that keeps
# them) are ended first, and the next program starts them anew on this screen.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

# A Korean save of the game in its folder: the save file (70880 bytes, its first word 70880)
# and an icon.sys.
make_save_folder() {
  mkdir -p "$1"
  python3 -c 'import struct, sys
sys.stdout.buffer.write(struct.pack("<I", 70880) + bytes((i * 7) % 251 for i in range(70876)))' \
    >"$1/BKSLPM-64410NR2"
  printf 'icon' >"$1/icon.sys"
}
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# Starts the delete of the save in the folder card $1; its output goes to $work/out.
start_delete() {
  XDG_DATA_HOME="$work/trash" timeout 120 wine "$exe" --delete BKSLPM-64410NR2 \
    --from "$(windows_path "$1")" >"$work/out" 2>/dev/null &
  delete_pid=$!
}
# The id of the shell's question, waiting up to $1 tenths of a second while the delete runs.
find_question() {
  local id=
  for _ in $(seq "$1"); do
    id=$(xdotool search --name "^Confirm" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && break
    kill -0 "$delete_pid" 2>/dev/null || break
    sleep 0.1
  done
  printf '%s' "$id"
}

for answer in Escape n; do
  cards="$work/ram/cards-$answer"
  make_save_folder "$cards/BKSLPM-64410NR2"
  cp "$cards/BKSLPM-64410NR2/BKSLPM-64410NR2" "$work/expected-save"
  start_delete "$cards"
  question=$(find_question 600)
  [ -n "$question" ] || { wait "$delete_pid" || true; fail "no question was asked for a folder on the RAM disk"; }
  say "asked: $(xdotool getwindowname "$question")"
  xdotool windowfocus --sync "$question" key "$answer"
  code=0
  wait "$delete_pid" || code=$?
  [ "$code" -eq 1 ] || fail "answered No ($answer), the delete exited with $code, not 1"
  expected="Not deleted: cannot move $(windows_path "$cards/BKSLPM-64410NR2") to the Recycle Bin."
  [ "$(cat "$work/out")" = "$expected" ] || fail "answered No ($answer), it said: $(cat "$work/out")"
  cmp -s "$cards/BKSLPM-64410NR2/BKSLPM-64410NR2" "$work/expected-save" ||
    fail "answered No ($answer), the save file is not as it was"
  [ "$(cat "$cards/BKSLPM-64410NR2/icon.sys")" = icon ] || fail "answered No ($answer), icon.sys is not as it was"
  [ "$(ls "$cards/BKSLPM-64410NR2" | wc -l)" -eq 2 ] || fail "answered No ($answer), the folder changed"
  say "answered No ($answer): the folder stays with every file, and the delete says: $expected"
done

# A normal disk: into the Recycle Bin, and nothing is asked.
cards="$work/disk/cards"
make_save_folder "$cards/BKSLPM-64410NR2"
start_delete "$cards"
question=$(find_question 1200)
if [ -n "$question" ]; then
  xdotool windowfocus --sync "$question" key Escape || true
  wait "$delete_pid" || true
  fail "a question was asked for a folder on a normal disk"
fi
code=0
wait "$delete_pid" || code=$?
[ "$code" -eq 0 ] || fail "on a normal disk the delete exited with $code: $(cat "$work/out")"
expected="Deleted BKSLPM-64410NR2 from $(windows_path "$cards"); its folder is in the Recycle Bin, which can restore it."
[ "$(cat "$work/out")" = "$expected" ] || fail "on a normal disk it said: $(cat "$work/out")"
[ ! -e "$cards/BKSLPM-64410NR2" ] || fail "on a normal disk the folder is still there"
say "a normal disk: no question, and the folder went to the Recycle Bin"
