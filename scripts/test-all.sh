#!/usr/bin/env bash
# Builds both programs and runs every test: the native unit tests and the end-to-end tests of
# the Linux program; the sanitizer build, whose tests, the lint and a short run of every fuzz
# target run beside the Windows steps; the Windows unit tests under wine and the end-to-end tests
# of the Windows program under wine (also through its console companion, cardferry.com), the
# Recycle Bin's question under wine with a screen (Xvfb), and the window's tests under wine on a
# virtual display; last, a release of the programs tested, checked, and built again from scratch
# elsewhere to compare.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh

step() { printf '\n== %s (at %d s)\n' "$*" "$SECONDS"; }

step "native build"
cmake --preset native >/dev/null
cmake --build --preset native

# Every test is a ctest test of its own: as many run at once as there are cores, and twice as
# many, since most of an end-to-end test's time is spent waiting for the program it runs.
test_jobs=$(( $(nproc) * 2 ))

step "native tests"
ctest --preset native -j "$test_jobs"

step "the sanitizer build: the program, every native test and the fuzz targets"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# What needs neither wine nor a display runs beside the Windows steps below, which wait on wine
# and the virtual display more than they compute: the tests under the sanitizers and the lint
# from the Windows build on, the fuzz targets (each a fixed time long) from the Windows tests on,
# when the cores are idle most of the time. They run at the idle priority (SCHED_IDLE: a core
# runs them only when nothing else wants it; a lower nice value alone still let them take a
# core from the Windows build, see run_beside), each in a process group of its own, so that a
# failing step ends them too; what they printed comes at the end.
mkdir -p build
beside=()
beside_logs=()
run_beside() {
  local name=$1
  shift
  beside_logs+=("$root/build/$name.log")
  # A session of its own is, where the kernel groups sessions (autogroup), scheduled as fairly as
  # the run's own session whatever the priority of its processes: the group is given the lowest
  # weight too.
  setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec chrt --idle 0 bash -c "$1"' \
    "$name" "$*" >"$root/build/$name.log" 2>&1 &
  beside+=($!)
}
stop_beside() {
  local pid
  for pid in "${beside[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap stop_beside EXIT

step "started beside the Windows steps: the native tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the lint"
run_beside sanitizer-tests-and-lint "ctest --preset asan -j $test_jobs && bash scripts/lint.sh"

step "Windows build"
# Stamped with the commit's time, as a release is: the release step below releases the very
# programs that the Windows steps test.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
cmake --preset windows >/dev/null
cmake --build --preset windows

step "the Windows program's resources, and its console companion's"
for program in cardferry.exe cardferry.com; do
  python3 scripts/check_exe_resources.py "build/windows/$program" \
    "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)"
done

step "Windows tests under wine, without a display"
# Wine's desktop process keeps the display (or the lack of one) that the first run of a wine
# server found, for every later run: these tests run with none, so that nobody can be asked a
# question (a Recycle Bin that cannot take a folder must then keep it); the window's tests below
# start the server anew on a virtual display.
source scripts/virtual_display.sh
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX="$root/build/wineprefix" WINEDEBUG=-all LANG=C.UTF-8
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
# The window is drawn and measured in wine's Tahoma, a font of Windows' metrics.
give_prefix_wine_fonts
# Wine links the user's Documents folder to $HOME, which every prefix of this user shares, and
# the end-to-end tests make PCSX2 folders in it: another run on the machine would see them. The
# run's prefix gets a Documents folder of its own.
documents="$WINEPREFIX/drive_c/users/$(id -un)/Documents"
if [ -L "$documents" ]; then rm "$documents" && mkdir "$documents"; fi
# The virtual display has no window manager, and wine waits 2 s for one at every window that
# goes; with its windows unmanaged (drawn by wine itself, as without a manager they are anyway)
# they go at once. docs/performance.md says how this was found.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -k >/dev/null 2>&1 || true
# The end-to-end tests under wine run beside the unit tests, and later beside the window's tests,
# in a copy of the prefix with a wine server of its own: both write the wine user's folders
# (PCSX2's folder in Documents among them), which they must not share.
prefix_e2e="$root/build/wineprefix-e2e"
rm -rf "$prefix_e2e"
cp -a "$WINEPREFIX" "$prefix_e2e"
# Runs a command in that prefix, without a display, its output kept for the end of its step.
e2e_pid=
e2e_log=
run_in_e2e_prefix() {
  e2e_log="$root/build/$1.log"
  shift
  (
    unset DISPLAY
    export WINEPREFIX="$prefix_e2e"
    (wineserver -p -f >/dev/null 2>&1 &)
    code=0
    "$@" || code=$?
    wineserver -k >/dev/null 2>&1 || true
    exit "$code"
  ) >"$e2e_log" 2>&1 &
  e2e_pid=$!
}
wait_for_e2e_prefix() {
  local code=0
  wait "$e2e_pid" || code=$?
  e2e_pid=
  cat "$e2e_log"
  [ "$code" -eq 0 ] || { echo "$(basename "$e2e_log" .log) failed (exit $code)" >&2; exit 1; }
}
# One wine server for all the runs: starting it anew for every process costs seconds each.
(wineserver -p -f >/dev/null 2>&1 &)
ram_disk=
cleanup() {
  stop_beside
  if [ -n "$e2e_pid" ]; then kill "$e2e_pid" 2>/dev/null || true; fi
  WINEPREFIX="$prefix_e2e" wineserver -k >/dev/null 2>&1 || true
  wineserver -k >/dev/null 2>&1 || true
  stop_virtual_display 2>/dev/null || true
  if [ -n "$ram_disk" ]; then umount "$ram_disk" 2>/dev/null || umount -l "$ram_disk" || true; rmdir "$ram_disk" || true; fi
}
trap cleanup EXIT
step "started beside the Windows tests: every fuzz target, 20 s each"
run_beside fuzz "bash scripts/fuzz.sh 20"
run_in_e2e_prefix windows-e2e env CARDFERRY_EXE="$root/build/windows/cardferry.exe" \
  build/native/tests/cardferry_e2e --gtest_brief=1
wine build/windows/tests/cardferry_tests.exe --gtest_brief=1
wait_for_e2e_prefix

step "the window where none can be made: exit 1 and the reason"
bash scripts/window-cannot-open.sh

step "the Recycle Bin's question under wine and Xvfb"
wineserver -k >/dev/null 2>&1 || true
bash scripts/recycle-question.sh

step "the console companion cardferry.com: the end-to-end tests through it, and Ctrl+C (beside the window's tests)"
# As cmd and PowerShell start the program. Left out: the companion's own cases (run above,
# against both programs) and the slowest suites, on what the program finds and reads (large
# files, removable drives, real disks), which the companion does not touch.
companion_steps() {
  CARDFERRY_EXE="$root/build/windows/cardferry.com" build/native/tests/cardferry_e2e --gtest_brief=1 \
    --gtest_filter='-CompanionE2e.*:LargeE2e.*:DrivesE2e.*:RealDisksE2e.*' &&
    bash scripts/companion-ctrl-c.sh
}
run_in_e2e_prefix companion companion_steps

step "the window under wine on a virtual display"
wineserver -k >/dev/null 2>&1 || true
# A RAM disk has no Recycle Bin: there the shell asks before a folder is destroyed, and the
# window's tests see that question stand over the window (mounting needs root; without it
# that test is skipped).
ram_disk=$(mktemp -d)
if mount -t tmpfs -o size=8m tmpfs "$ram_disk" 2>/dev/null; then
  export CARDFERRY_RAM_DISK="Z:$(printf '%s' "$ram_disk" | tr / '\\')"
else
  rmdir "$ram_disk"; ram_disk=
fi
# Links that lead nowhere, dropped on the window: wine makes no links, so they are made here.
links="$root/build/window-links"
rm -rf "$links" && mkdir -p "$links"
ln -s loopdir "$links/loopdir"
ln -s nowhere "$links/dangling"
export CARDFERRY_LINKS="Z:$(printf '%s' "$links" | tr / '\\')"
start_virtual_display
(wineserver -p -f >/dev/null 2>&1 &)
wine build/windows/tests/cardferry_window_tests.exe --gtest_brief=1

step "the window as its user starts it, driven with xdotool"
# As on a desktop, where a window manager frames the window and the X window that xdotool sees
# is its client area: wine's windows managed again for this step.
wineserver -k >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d Y /f >/dev/null 2>&1
python3 tests/window/window_process_tests.py build/windows/cardferry.exe build/native/tests/make_demo 96
wineserver -k >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1

step "the console companion's end-to-end tests and Ctrl+C, beside the window's tests: their end"
wait_for_e2e_prefix

step "the window on a screen of 144 dots per inch"
wineserver -k >/dev/null 2>&1 || true
prefix144="$root/build/wineprefix144"
rm -rf "$prefix144"
cp -a "$WINEPREFIX" "$prefix144"
(
  export WINEPREFIX="$prefix144"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  # What depends on the screen's density: the layout, the main window's picture size, the help
  # window. (The rest behaves the same at any density, and the test run must stay short.)
  wine build/windows/tests/cardferry_window_tests.exe --gtest_brief=1 \
    --gtest_filter='MainWindowTest.OpensWith*:MainWindowTest.LaysItselfOut*:MainWindowTest.FollowsTheScreen*:MainWindowTest.AtItsSmallestSize*:MainWindowTest.TheSavedColumn*:PictureMode.TheMainWindowAtItsSize*:HelpAndAbout.EveryWayTheHelp*:HelpAndAbout.TheHelpWindowFollows*'

)

step "the window at 192 dots per inch on a screen of 1920 x 1080"
# Where the window's start size is higher than the screen: the window, its help window and its
# dialogs open inside the screen's work area, laid out for the size they got. The prefix of the
# step above serves, at the new density.
wineserver -k >/dev/null 2>&1 || true
stop_virtual_display
start_virtual_display 1920x1080x24
(
  export WINEPREFIX="$prefix144"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  wine build/windows/tests/cardferry_window_tests.exe --gtest_brief=1 \
    --gtest_filter='MainWindowTest.OpensWith*:MainWindowTest.OpensAs*:MainWindowTest.LaysItselfOut*:MainWindowTest.AtItsSmallestSize*:HelpAndAbout.*'
)

step "the release of the programs tested above: made, checked, and built again in another folder"
wineserver -k >/dev/null 2>&1 || true
# A trial: the work in progress may have changes under the changelog's [Unreleased].
bash scripts/release.sh --built build/windows --trial
python3 tests/release/check_release.py --built build/windows/cardferry.exe --wine
python3 tests/release/check_release_tests.py
bash tests/release/build_again.sh --trial

step "beside the Windows steps: the tests under the sanitizers, the lint and the fuzz targets, their end"
failed=0
for i in "${!beside[@]}"; do
  code=0
  wait "${beside[$i]}" || code=$?
  log=${beside_logs[$i]}
  if [ "$code" -ne 0 ]; then
    cat "$log"
    echo "$(basename "$log" .log) failed (exit $code)" >&2
    failed=1
  else
    grep -E 'tests passed|Total Test time|no findings|^target | ok$|ran clean' "$log" || true
  fi
done
beside=()
[ "$failed" -eq 0 ] || exit 1

step "all tests passed"
