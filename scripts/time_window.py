#!/usr/bin/env python3
"""Times the Windows program's window under wine, against the console program doing the same
reading under the same wine, in one run of this script.

Usage: time_window.py CARDFERRY_EXE INPUTS [REPEAT [CARDS [EMPTY_WINDOW_EXE]]]
INPUTS is the folder make_bench_inputs made; DISPLAY and WINEPREFIX must be set, with the wine
server already running. Three figures, each the median of REPEAT runs (default 7), the three
commands taking turns after a first untimed run of each:
  - open: from the start of `wine cardferry.exe --game GAME cards/*.ps2` (the first CARDS card
    images, 20 by default) until its main window is on the display with its size, which is
    after the scan of the cards and the filling
    of the saves list (the window is shown once it holds its rows);
  - close: from Esc to the end of that process;
  - the console's `--list` of the same cards, and `--help`, both under wine, as the floors;
  - with EMPTY_WINDOW_EXE (tools/empty_window.cpp, built beside the program), the same time to
    its window shown: a window of the same controls with nothing read or filled. The window's
    floor is then that empty window plus the scan, the scan being `--list` less `--help`."""
import os
import statistics
import subprocess
import sys
import time


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


def main_window(title="^Cardferry$"):
    for window in xdotool("search", "--onlyvisible", "--name", title).split():
        out = xdotool("getwindowgeometry", window)
        if "Geometry:" in out and int(out.split("Geometry:")[1].split("x")[0]) > 100:
            return window
    return None


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def run_console(argv):
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def run_window(argv, title="^Cardferry$"):
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = None
    while window is None:
        if process.poll() is not None:
            sys.exit("time_window: the program ended before its window opened")
        window = main_window(title)
    opened = time.perf_counter() - start
    # wine gives the new window the keyboard a moment after it is mapped; a key sent before
    # then is lost, so Esc is sent again every 0.1 s until the program ends, timed from the
    # first one.
    time.sleep(0.5)
    start = time.perf_counter()
    for _ in range(600):
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "Escape")
        try:
            code = process.wait(timeout=0.1)
            break
        except subprocess.TimeoutExpired:
            continue
    else:
        process.kill()
        sys.exit("time_window: Esc did not close the window")
    if code != 0:
        sys.exit("time_window: the window's program did not end with 0")
    return opened, time.perf_counter() - start


def fmt(seconds):
    return f"{seconds * 1000:8.0f} ms"


def main():
    if len(sys.argv) not in (3, 4, 5, 6):
        sys.exit(__doc__)
    empty_exe = os.path.abspath(sys.argv[5]) if len(sys.argv) == 6 else None
    exe = os.path.abspath(sys.argv[1])
    inputs = os.path.abspath(sys.argv[2])
    repeat = int(sys.argv[3]) if len(sys.argv) >= 4 else 7
    count = int(sys.argv[4]) if len(sys.argv) >= 5 else 20
    game = windows_path(os.path.join(inputs, "Roadvex Nightrun 2"))
    cards_dir = os.path.join(inputs, "cards")
    cards = [windows_path(os.path.join(cards_dir, n)) for n in sorted(os.listdir(cards_dir))][:count]
    env = dict(os.environ)
    env.pop("CARDFERRY_NAME", None)
    env.pop("CARDFERRY_SHOT", None)
    os.environ.clear()
    os.environ.update(env)

    window = ["wine", exe, "--game", game] + cards
    listing = ["wine", exe, "--list", "--game", game] + cards
    help_run = ["wine", exe, "--help"]
    opens, closes, lists, helps, empties = [], [], [], [], []
    for rnd in range(repeat + 1):
        o, c = run_window(window)
        li = run_console(listing)
        h = run_console(help_run)
        e = run_window(["wine", empty_exe], "^Empty window$")[0] if empty_exe else 0
        if rnd > 0:
            opens.append(o)
            closes.append(c)
            lists.append(li)
            helps.append(h)
            empties.append(e)
    o, c = statistics.median(opens), statistics.median(closes)
    li, h = statistics.median(lists), statistics.median(helps)
    print(f"The window under wine, {len(cards)} card images with ten of the game's saves each, "
          f"median of {repeat}")
    print(f"  start to the window shown with its rows {fmt(o)}   "
          f"wine cardferry.exe --list of the same {fmt(li)}   ratio {o / li:5.2f}")
    print(f"  Esc (sent again until taken) to the end  {fmt(c)}")
    print(f"  wine cardferry.exe --help (wine's own start and end) {fmt(h)}")
    if empty_exe:
        e = statistics.median(empties)
        floor = e + li - h
        print(f"  the empty window of the same controls shown {fmt(e)}   "
              f"floor (it and the scan, --list less --help) {fmt(floor)}   "
              f"ratio {o / floor:5.2f}")


main()
