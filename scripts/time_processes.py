#!/usr/bin/env python3
"""Times whole runs of the console program against the floor of the same work done by the
system's own tools, in one run of this script, and prints each ratio beside its goal.

Usage: time_processes.py PROGRAM INPUTS [REPEAT]
PROGRAM is the Linux console program; INPUTS the folder make_bench_inputs made. Every process is
started with posix_spawn and reaped with wait4, so that its time and its own peak memory are
known; each figure is the median of REPEAT runs (default 15; --help and /bin/true 20 times as
many), program and floor taking turns, after a first untimed run of each."""
import os
import shutil
import statistics
import subprocess
import sys
import time

MIB = 1 << 20


def spawn(argv, cwd=None, env=None):
    """Runs argv to its end with its output thrown away; the wall time in seconds and the peak
    resident memory in bytes of that process alone."""
    devnull = os.open(os.devnull, os.O_RDWR)
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2),
               (os.POSIX_SPAWN_CLOSE, devnull)]
    old = os.getcwd()
    if cwd:
        os.chdir(cwd)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(shutil.which(argv[0]) or argv[0], argv, env or os.environ,
                             file_actions=actions)
        _, status, usage = os.wait4(pid, 0)
        elapsed = time.perf_counter() - start
    finally:
        os.chdir(old)
        os.close(devnull)
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"time_processes: {' '.join(argv)} ended with {code}")
    return elapsed, usage.ru_maxrss * 1024  # Linux gives KiB


def medians(pair, repeat, setup=None, env=None):
    """Median wall times of the two commands, run in turns after one untimed run of each."""
    times = ([], [])
    for rnd in range(repeat + 1):
        for k, argv in enumerate(pair):
            if setup:
                setup()
            elapsed, _ = spawn(argv, env=env)
            if rnd > 0:
                times[k].append(elapsed)
    return statistics.median(times[0]), statistics.median(times[1])


def fmt(seconds):
    return f"{seconds * 1000:9.2f} ms"


def report(title, program, floor, floor_name, goal):
    ratio = program / floor
    verdict = "met" if ratio <= goal else "MISSED"
    print(f"{title}\n  cardferry {fmt(program)}   {floor_name} {fmt(floor)}   "
          f"ratio {ratio:5.2f}   goal <= {goal:g}: {verdict}")
    return ratio <= goal


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    inputs = os.path.abspath(sys.argv[2])
    repeat = int(sys.argv[3]) if len(sys.argv) == 4 else 15
    game = os.path.join(inputs, "Roadvex Nightrun 2")
    met = []

    # 1. The listing of the card images against reading them; the page cache is warm from the
    # untimed first runs. Once with ten of the game's saves on every card (every Found holds its
    # save's bytes, so the listing keeps 1000 saves in memory), once with cards holding the
    # game's four saves among six of other games.
    for folder, what in (("cards", "ten saves of the game on each"),
                         ("mixed", "four saves of the game and six others on each"),
                         ("cards-ecc", "ten saves of the game on each, with ECC")):
        cards_dir = os.path.join(inputs, folder)
        cards = sorted(os.path.join(cards_dir, n) for n in os.listdir(cards_dir))
        listing = [program, "--list", "--game", game] + cards
        reading = ["cat"] + cards
        size = sum(os.path.getsize(c) for c in cards)
        print(f"--list over {len(cards)} card images of {size // len(cards) / MIB:g} MiB, "
              f"{what}, median of {repeat}")
        p, f = medians((listing, reading), repeat)
        met.append(report(f"  program: cardferry --list --game GAME {folder}/*.ps2",
                          p, f, "cat >/dev/null", 1.5))

    # 1b. What marking the saves a profile has already costs: the listing of the ten-save cards
    # with a game folder of 50 profiles (the first of them holding the cards' USA save, so that
    # 100 saves are marked; the others each a different save) against a game folder of none.
    with_none = os.path.join(inputs, "game-no-profiles")
    with_fifty = os.path.join(inputs, "game-50-profiles")
    cards_dir = os.path.join(inputs, "cards")
    cards = sorted(os.path.join(cards_dir, n) for n in os.listdir(cards_dir))
    for folder in (with_none, with_fifty):
        if not os.path.isdir(folder):
            shutil.copytree(os.path.join(game, "data"), os.path.join(folder, "data"))
            os.makedirs(os.path.join(folder, "saves"))
    profiles = os.path.join(with_fifty, "saves")
    if not os.listdir(profiles):
        subprocess.run([program, "--game", with_fifty, cards[0], "--import", "1", "--name",
                        "Player00"], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(game, "saves", "Bench", "save.dat"), "rb") as f:
            save = f.read()
        for n in range(1, 50):
            other = bytearray(save)
            other[100 + n] ^= 0x5A
            os.makedirs(os.path.join(profiles, f"Player{n:02d}"))
            with open(os.path.join(profiles, f"Player{n:02d}", "save.dat"), "wb") as f:
                f.write(other)
    print(f"--list over {len(cards)} card images of ten saves, a game folder of 50 profiles "
          f"against one of none, median of {repeat}")
    # The first of each pair runs a few per cent slower here (the last one's memory is still
    # being given back): the pair is run in both orders and the two medians averaged.
    fifty = [program, "--list", "--game", with_fifty] + cards
    none = [program, "--list", "--game", with_none] + cards
    p1, f1 = medians((fifty, none), repeat)
    f2, p2 = medians((none, fifty), repeat)
    p, f = (p1 + p2) / 2, (f1 + f2) / 2
    met.append(report("  program: cardferry --list --game GAME-50-PROFILES cards/*.ps2", p, f,
                      "with no profile", 1.05))

    # 2. The export onto a card with ECC against the same bytes moved with the same flushes:
    # the backup copied and flushed, the new card written beside it and flushed, moved over the
    # card, the folder flushed. Each run starts from the same card, flushed to the disk first.
    work = os.path.join(inputs, "export")
    os.makedirs(work, exist_ok=True)
    card = os.path.join(work, "card.ps2")
    pristine = os.path.join(inputs, "export-card.ps2")

    def fresh_card():
        for name in os.listdir(work):
            os.remove(os.path.join(work, name))
        shutil.copyfile(pristine, card)
        subprocess.run(["sync"], check=True)

    export = [program, "--export", "Bench", "--to", card, "--disc", "europe", "--overwrite",
              "--game", game]
    moving = ["sh", "-c",
              f"cp '{card}' '{card}.bak' && sync '{card}.bak' && "
              f"cp '{card}' '{card}.new' && sync '{card}.new' && "
              f"mv '{card}.new' '{card}' && sync '{work}'"]
    print(f"--export onto a card of {os.path.getsize(pristine) / MIB:g} MiB with ECC, "
          f"median of {repeat}")
    p, f = medians((export, moving), repeat, fresh_card)
    met.append(report("  program: cardferry --export Bench --to card.ps2 --disc europe "
                      "--overwrite", p, f, "cp+sync, cp+sync, mv, sync", 2))

    # 3. The game found in Steam's libraries: a home whose Steam names two more libraries, each
    # of the three with 200 folders of other games (each with a data folder, so that the test
    # of the game's marker goes one folder deep), the game last in the last library; against
    # the same listing with --game.
    home = os.path.join(inputs, "steam-home")
    steam = os.path.join(home, ".local", "share", "Steam")
    libraries = [steam, os.path.join(inputs, "library-2"), os.path.join(inputs, "library-3")]
    for library in libraries:
        for n in range(200):
            other = os.path.join(library, "steamapps", "common", f"Game {n:03d}")
            os.makedirs(os.path.join(other, "data"), exist_ok=True)
            open(os.path.join(other, "data", "game.pak"), "w").close()
    in_steam = os.path.join(libraries[-1], "steamapps", "common", "zz Roadvex Nightrun 2")
    os.makedirs(os.path.join(in_steam, "data"), exist_ok=True)
    for marker in ("index.txt", "SLUS_291.74"):
        open(os.path.join(in_steam, "data", marker), "w").close()
    with open(os.path.join(steam, "steamapps", "libraryfolders.vdf"), "w") as vdf:
        vdf.write('"libraryfolders"\n{\n')
        for n, library in enumerate(libraries):
            vdf.write(f'\t"{n}"\n\t{{\n\t\t"path"\t\t"{library}"\n\t}}\n')
        vdf.write("}\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = home
    cards_dir = os.path.join(inputs, "cards")
    cards = sorted(os.path.join(cards_dir, n) for n in os.listdir(cards_dir))
    for what, named in ((f"{len(cards)} card images", cards), ("one card image", cards[:1])):
        print(f"--list of {what}, the game found in 3 Steam libraries of 200 games each, "
              f"median of {repeat}")
        p, f = medians(([program, "--list"] + named,
                        [program, "--list", "--game", in_steam] + named), repeat, env=env)
        if len(named) > 1:
            met.append(report("  program: cardferry --list CARDS (HOME with Steam)", p, f,
                              "cardferry --list --game GAME CARDS", 1.1))
        else:
            # No goal: what the search itself costs, beside a listing that costs next to nothing.
            print(f"  cardferry {fmt(p)}   with --game {fmt(f)}   the search {fmt(p - f)}   "
                  f"ratio {p / f:5.2f}")

    # 4. Starting and ending: the usage text against the smallest program.
    many = repeat * 20
    print(f"--help, median of {many}")
    p, f = medians(([program, "--help"], ["/bin/true"]), many)
    met.append(report("  program: cardferry --help", p, f, "/bin/true", 3))

    # 5. The peak memory of a listing of the largest file the program reads.
    big = os.path.join(inputs, "card-256mib.ps2")
    big_size = os.path.getsize(big)
    peaks = [spawn([program, "--list", "--game", game, big])[1] for _ in range(3)]
    peak = max(peaks)
    limit = 1.1 * big_size + 16 * MIB
    ok = peak <= limit
    print(f"Peak memory of --list on one file of {big_size / MIB:g} MiB (largest of 3 runs)\n"
          f"  cardferry {peak / MIB:9.1f} MiB   limit 1.1 x size + 16 MiB = {limit / MIB:.1f} MiB"
          f"   ratio to the size {peak / big_size:5.3f}   goal: {'met' if ok else 'MISSED'}")
    met.append(ok)

    # 5. A USB stick found by itself: 50 card images of 8 MiB in its VMC folder, mounted where
    # the desktop mounts sticks, in a mount namespace of the run's own (root and unshare), as
    # the drives' end-to-end test does. The program looks for its drives and lists the stick;
    # the floor is cat of the same 50 files through the same mount. Warm: the page cache holds
    # the files from the untimed first runs. Cold: before every run the files' pages are
    # dropped from the cache (posix_fadvise DONTNEED on each, which touches no other file on the
    # shared machine), so both read the disk.
    stick = os.path.join(inputs, "stick")
    vmc = os.path.join(stick, "VMC")
    os.makedirs(vmc, exist_ok=True)
    cards_dir = os.path.join(inputs, "cards")
    for n, name in enumerate(sorted(os.listdir(cards_dir))[:50], 1):
        linked = os.path.join(vmc, f"OPL-{n:02d}.bin")
        if not os.path.exists(linked):
            os.link(os.path.join(cards_dir, name), linked)
    sticks = sorted(os.listdir(vmc))
    empty = os.path.join(inputs, "stick-home")
    os.makedirs(empty, exist_ok=True)
    plug = ("mount -t tmpfs tmpfs /media && mount -t tmpfs tmpfs /run && mkdir /media/STICK && "
            'mount --bind "$1" /media/STICK && shift && exec "$@"')
    wrap = ["unshare", "--mount", "--propagation", "private", "--", "sh", "-c", plug, "sh", stick]
    if os.geteuid() != 0 or shutil.which("unshare") is None:
        print("--list of a stick: skipped (mounting the stick needs root and unshare)")
    else:
        # HOME and XDG_CONFIG_HOME lead to an empty folder: no PCSX2 cards of this machine's.
        os.environ["HOME"] = empty
        os.environ["XDG_CONFIG_HOME"] = empty
        listing = wrap + [program, "--list", "--game", game]
        reading = wrap + ["cat"] + [f"/media/STICK/VMC/{n}" for n in sticks]

        def drop_stick_pages():
            for name in sticks:
                fd = os.open(os.path.join(vmc, name), os.O_RDONLY)
                os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
                os.close(fd)

        size = sum(os.path.getsize(os.path.join(vmc, n)) for n in sticks)
        for label, setup in (("warm", None), ("cold", drop_stick_pages)):
            print(f"--list of a stick found by itself, {len(sticks)} card images of "
                  f"{size // len(sticks) / MIB:g} MiB in VMC, {label}, median of {repeat}")
            p, f = medians((listing, reading), repeat, setup)
            met.append(report("  program: cardferry --list --game GAME (the stick in /media)",
                              p, f, "cat of its files", 1.2))

    print(f"\n{sum(met)} of {len(met)} goals met")


if __name__ == "__main__":
    main()
