#!/usr/bin/env python3
"""The Windows program as its user starts it: cardferry.exe without a console option, under
wine on the display in DISPLAY, its window found and typed into with xdotool. Checks what the
user gets: the window at its size for the screen's density, the profile that Enter makes, no
profile from a Return that answered About or the folder picker, a
refused name that writes nothing, the game folder and a folder card chosen in the system's
pickers, several saves imported through the dialog of their names and taken back with Undo,
and the program ending with 0 when Esc closes the window.

usage: window_process_tests.py CARDFERRY_EXE MAKE_DEMO [DPI]
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

exe, make_demo = sys.argv[1], sys.argv[2]
dpi = int(sys.argv[3]) if len(sys.argv) > 3 else 96
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def scaled(n):
    return (n * dpi + 48) // 96


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def geometry(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", window],
                         capture_output=True, text=True).stdout
    if "Geometry:" not in out:
        return 0, 0
    width, height = out.split("Geometry:")[1].split()[0].split("x")
    return int(width), int(height)


class Program:
    """One run of the program's window; the process ends when the window is closed."""

    def __init__(self, *args, name=None, env_more=None):
        env = dict(os.environ)
        env.pop("CARDFERRY_NAME", None)
        if name is not None:
            env["CARDFERRY_NAME"] = name
        env.update(env_more or {})
        self.process = subprocess.Popen(["wine", exe, *args], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None
        # This process's window (another run's may still be closing); wine may name a small
        # helper window after the program too: the main window is the big one.
        deadline = time.time() + 60
        while time.time() < deadline and self.window is None:
            for window in xdotool("search", "--onlyvisible", "--pid", str(self.process.pid),
                                  "--name", "^Cardferry$"):
                if geometry(window)[0] > 100:
                    self.window = window
            if self.window is None:
                time.sleep(0.1)
        # The window is shown once its first scan is done and its lists are filled: what is
        # typed from now on reaches it, in order.

    # Keys, letters and clicks reach the window in the order they are sent, so nothing waits
    # after them: a check of what one did waits for its effect, or for that of a later one.
    def keys(self, *keys):
        xdotool("windowfocus", "--sync", self.window)
        xdotool("key", "--delay", "50", *keys)

    def type(self, text):
        xdotool("windowfocus", "--sync", self.window)
        xdotool("type", "--delay", "50", text)

    def size(self):
        return geometry(self.window)

    def click(self, x, y):
        """A click at a point of the window's client area."""
        xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def pick(self, title, path):
        """Chooses `path` in the system's picker titled `title`: typed into its name field and
        taken with Alt+O, the picker's Open button. False when the picker does not appear."""
        pattern = "^" + "".join("\\" + c if c in "().[]*+?^$|" else c for c in title) + "$"
        picker = None
        deadline = time.time() + 20
        while time.time() < deadline and picker is None:
            found = xdotool("search", "--onlyvisible", "--name", pattern)
            picker = found[0] if found else None
            if picker is None:
                time.sleep(0.1)
        if picker is None:
            return False
        time.sleep(0.5)
        xdotool("windowfocus", "--sync", picker)
        xdotool("type", "--delay", "20", path)
        xdotool("key", "alt+o")
        deadline = time.time() + 20
        while time.time() < deadline and xdotool("search", "--onlyvisible", "--name", pattern):
            time.sleep(0.1)
        time.sleep(0.5)  # the window enabled again once the picker's own loop has ended
        return True

    def wait_for_window(self, title, seconds=20):
        """The X window of this title, once it is shown; None when it does not come."""
        pattern = "^" + "".join("\\" + c if c in "().[]*+?^$|" else c for c in title) + "$"
        deadline = time.time() + seconds
        while time.time() < deadline:
            found = xdotool("search", "--onlyvisible", "--name", pattern)
            if found:
                return found[0]
            time.sleep(0.2)
        return None

    def wait_gone(self, title, seconds=10):
        pattern = "^" + "".join("\\" + c if c in "().[]*+?^$|" else c for c in title) + "$"
        deadline = time.time() + seconds
        while time.time() < deadline:
            if not xdotool("search", "--onlyvisible", "--name", pattern):
                return True
            time.sleep(0.2)
        return False

    def wait(self):
        try:
            return self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None


def wait_for(path, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline and not path.exists():
        time.sleep(0.05)
    return path.exists()


def main():
    with tempfile.TemporaryDirectory() as temp:
        demo = pathlib.Path(temp) / "demo"
        subprocess.run([make_demo, str(demo)], check=True, stdout=subprocess.DEVNULL)
        game = demo / "Roadvex Nightrun 2"
        cards = demo / "Mcd001"
        save = (cards / "BASLUS-29174NR2" / "BASLUS-29174NR2").read_bytes()

        run = Program("--game", windows_path(game), windows_path(cards))
        check(run.window is not None, "the window opens")
        if run.window is None:
            run.process.kill()
            return
        width, height = run.size()
        # Without a window manager the X window is the client area; a window wider than the
        # 1280-pixel screen is held to about the screen's width.
        check(width == scaled(920) or (scaled(920) > 1280 and width >= 1270),
              f"the window's client is {width} wide at {dpi} dpi (920 scaled: {scaled(920)})")
        check(height == scaled(580),
              f"the window's client is {height} high at {dpi} dpi (580 scaled: {scaled(580)})")
        run.keys("Return")  # nothing typed: Import is off
        run.type("Bob")
        run.keys("Return")
        made = game / "saves" / "Bob" / "save.dat"
        check(wait_for(made) and made.read_bytes() == save,
              "typing Bob and pressing Enter makes the profile Bob with the card's save")
        # The first Enter was taken before the second made Bob.
        check(sorted(p.name for p in (game / "saves").glob("*")) == ["Bob"],
              "Enter without a name makes nothing")
        run.keys("Escape")
        check(run.wait() == 0, "Esc closes the window and the program ends with 0")

        # The window in the player's language: the system's (wine takes it from LANG), or the
        # one --lang names over it; read back as the user sees it, in About's title (in a Latin
        # script: xdotool finds a window by a title of the C locale's characters).
        for env_more, args, title in [
                ({"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"}, [], "Info - Cardferry"),
                ({"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"}, ["--lang", "es"],
                 "Acerca de - Cardferry"),
                ({}, ["--lang", "pt-BR"], "Sobre - Cardferry")]:
            run = Program("--game", windows_path(game), windows_path(cards), *args,
                          env_more=env_more)
            width, height = run.size()
            x = scaled(16)
            run.click(width - x - scaled(50), x + scaled(15))
            about = run.wait_for_window(title)
            check(about is not None, f"About is titled {title} with {env_more} {args}")
            if about is not None:
                xdotool("windowfocus", "--sync", about)
                xdotool("key", "Return")
                run.wait_gone(title)
            run.keys("Escape")
            check(run.wait() == 0, "the window in another language closes with Esc")

        # A Return that answers a window over the main one never imports: About, then the
        # folder picker, each given the keyboard as a click on it would give it, with a name
        # typed and a ready save selected.
        run = Program("--game", windows_path(game), windows_path(cards))
        width, height = run.size()
        x = scaled(16)
        run.type("Leak")
        run.click(width - x - scaled(50), x + scaled(15))
        about = run.wait_for_window("About - Cardferry")
        check(about is not None, "About opens over the window")
        if about is not None:
            xdotool("windowfocus", "--sync", about)
            xdotool("key", "Return")
            check(run.wait_gone("About - Cardferry"), "Return closes About")
        check(not (game / "saves" / "Leak").exists(), "the Return that closed About imports nothing")
        run.click(width - x - scaled(50), x + scaled(66) - scaled(1) + scaled(13))
        title = "The folder the game is installed in (with vexgame.exe)"
        picker = run.wait_for_window(title)
        check(picker is not None, "Browse... opens the folder picker")
        if picker is not None:
            time.sleep(0.5)
            xdotool("windowfocus", "--sync", picker)
            xdotool("type", "--delay", "20", windows_path(cards))
            xdotool("key", "Return")
            time.sleep(1)
        check(not (game / "saves" / "Leak").exists(),
              "a Return in the picker, on a folder's path, imports nothing")
        for _ in range(3):
            picker = run.wait_for_window(title, seconds=1)
            if picker is None:
                break
            xdotool("windowfocus", "--sync", picker)
            xdotool("key", "Escape")
        run.keys("Escape")
        check(run.wait() == 0, "the run with About and the picker ends with 0")

        run = Program("--game", windows_path(game), windows_path(cards), name="bob")
        run.keys("Return")
        run.type("Ann")  # the refused name stays; typed letters go after it
        run.keys("ctrl+a", "BackSpace")
        run.type("Ann")
        run.keys("Return")
        check(wait_for(game / "saves" / "Ann" / "save.dat"),
              "after the refusal the focus is in the name field and another name imports")
        # The refusal came before Ann was made: by then nothing else had been written.
        check(sorted(p.name for p in (game / "saves").glob("*")) == ["Ann", "Bob"],
              "a name that differs only in case from a profile is refused: nothing is written")
        run.keys("Escape")
        check(run.wait() == 0, "the second run ends with 0 too")

        # Without a game folder and without sources: Browse... chooses the game's folder, Add a
        # folder... the folder card, and the name typed into the field imports its save. The
        # places clicked are those of the layout for the window's size.
        run = Program("--game", windows_path(demo))
        width, height = run.size()
        x, bh = scaled(16), scaled(26)
        run.click(width - x - scaled(100) + scaled(50), x + scaled(66) - scaled(1) + bh // 2)
        check(run.pick("The folder the game is installed in (with vexgame.exe)",
                       windows_path(game)), "Browse... opens the folder picker")
        middle_row = height - x - scaled(28) - scaled(10) - scaled(36) - scaled(12) - bh
        run.click(x + scaled(158) + scaled(60), middle_row + bh // 2)
        check(run.pick("A folder card, a save's folder, a folder of memory card images, or a PCSX2 folder",
                       windows_path(cards)),
              "Add a folder... opens the folder picker")
        bottom_row = height - x - scaled(28)
        run.click(x + scaled(124) + scaled(90), bottom_row + scaled(2) + scaled(12))
        run.type("Dee")
        run.keys("Return")
        check(wait_for(game / "saves" / "Dee" / "save.dat"),
              "the chosen game folder and the added folder card give the profile Dee")
        run.keys("Escape")
        check(run.wait() == 0, "the run with the pickers ends with 0")

        run = Program("--game", windows_path(demo), windows_path(cards), name="Carl")
        run.keys("Return")
        run.keys("Escape")
        check(run.wait() == 0, "a run without the game's folder ends with 0 as well")
        # The program has ended, so the Enter before the Esc has been taken.
        check(not (demo / "saves").exists(), "without the game's folder Enter imports nothing")

        # Undo, clicked with the mouse: a delete from a card image put back. The card gets the
        # profile Bob's save from the console first; in the window the card's row is the
        # first, Alt+D asks, Alt+D in the question deletes, and Undo stands beside the status
        # line, where the layout puts it.
        card = demo / "Mcd002.ps2"
        subprocess.run(["wine", exe, "--game", windows_path(game), "--export", "Bob", "--to",
                        windows_path(card)], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        before = card.read_bytes()
        run = Program("--game", windows_path(game), windows_path(card))
        width, height = run.size()
        x, bh = scaled(16), scaled(26)
        run.keys("alt+d")
        question = run.wait_for_window("Cardferry", seconds=5)
        time.sleep(1)
        if question is not None:
            xdotool("key", "alt+d")
        deadline = time.time() + 10
        while time.time() < deadline and card.read_bytes() == before:
            time.sleep(0.2)
        check(card.read_bytes() != before, "Alt+D and Alt+D in the question delete the card's save")
        time.sleep(1)
        middle_row = height - x - scaled(28) - scaled(10) - scaled(36) - scaled(12) - bh
        run.click(width - x - scaled(50), middle_row + bh + scaled(22))
        deadline = time.time() + 10
        while time.time() < deadline and card.read_bytes() != before:
            time.sleep(0.2)
        check(card.read_bytes() == before, "a click on Undo puts the card back as it was")
        check((demo / "Mcd002.ps2.bak3").exists(), "the card as it was is kept as one more copy")
        run.keys("Escape")
        check(run.wait() == 0, "the run with Undo ends with 0")

        # Several saves at once: a folder card of a USA and a Europe save beside the card whose
        # save Bob has. Alt+S to the saves list, Ctrl+A, Enter opens the dialog of their names;
        # the first is typed over and Enter in its field makes them; Alt+U takes them back.
        many = demo / "Mcd004"
        for seed, folder in ((1, "BASLUS-29174NR2"), (2, "BESLES-58246NR2")):
            main = many / folder / folder
            main.parent.mkdir(parents=True)
            main.write_bytes((70880).to_bytes(4, "little") + bytes([seed]) * (70880 - 4))
            os.utime(main, (1041800040, 1041800040))  # 2003-01-05 20:54 UTC
        profiles = game / "saves"
        before = {p: p.read_bytes() if p.is_file() else None for p in sorted(profiles.rglob("*"))}
        run = Program("--game", windows_path(game), windows_path(many), windows_path(cards))
        run.keys("alt+s", "ctrl+a", "Return")
        names = run.wait_for_window("Import - Cardferry", seconds=10)
        check(names is not None, "Enter with three saves selected opens the dialog of their names")
        if names is not None:
            time.sleep(0.5)
            xdotool("windowfocus", "--sync", names)
            xdotool("type", "--delay", "50", "Zed")
            xdotool("key", "Return")
        check(wait_for(profiles / "Zed" / "save.dat") and wait_for(profiles / "EU 2003-01-05" / "save.dat"),
              "the name typed over and Enter in its field make the profiles Zed and EU 2003-01-05")
        check(not (profiles / "US 2003-01-05").exists(), "the name typed over is the one made")
        time.sleep(1)
        run.keys("alt+u")
        deadline = time.time() + 10
        after = None
        while time.time() < deadline:
            after = {p: p.read_bytes() if p.is_file() else None for p in sorted(profiles.rglob("*"))}
            if after == before:
                break
            time.sleep(0.2)
        check(after == before, "Alt+U takes the import back: the profiles are as they were")
        run.keys("Escape")
        check(run.wait() == 0, "the run of several saves ends with 0")


main()
if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("all window process checks passed")
