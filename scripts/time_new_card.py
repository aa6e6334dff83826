#!/usr/bin/env python3
"""Times the making of a new card with a save on it against writing 8 MiB to a new file and
flushing it, in one run of this script, and prints each ratio beside its goal (2).

Usage: time_new_card.py PROGRAM INPUTS [REPEAT]
PROGRAM is the Linux console program; INPUTS the folder make_bench_inputs made (its game folder
with the profile Bench is used). The program makes Nightrun.ps2 (with ECC, 8.25 MiB) and
Nightrun.mcd (without, 8 MiB) where nothing is; the floor is `cp` of an 8 MiB file to a new
file and `sync` of that file. Before every run of either, what the last run made is removed
and `sync` is run, so that no run flushes another's writes. Medians of REPEAT runs (default
15), program and floor taking turns, after a first untimed run of each."""
import os
import sys

import time_processes as tp


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    inputs = os.path.abspath(sys.argv[2])
    repeat = int(sys.argv[3]) if len(sys.argv) == 4 else 15
    game = os.path.join(inputs, "Roadvex Nightrun 2")
    work = os.path.join(inputs, "new-card")
    os.makedirs(work, exist_ok=True)
    source = os.path.join(inputs, "eight-mib.bin")
    with open(source, "wb") as f:
        f.write(os.urandom(8 << 20))

    def empty_folder():
        for name in os.listdir(work):
            os.remove(os.path.join(work, name))
        tp.subprocess.run(["sync"], check=True)

    copy = os.path.join(work, "copy.bin")
    floor = ["sh", "-c", f"cp '{source}' '{copy}' && sync '{copy}'"]
    met = []
    for name, what in (("Nightrun.ps2", "with ECC, 8.25 MiB"), ("Nightrun.mcd", "without ECC, 8 MiB")):
        card = os.path.join(work, name)
        making = [program, "--export", "Bench", "--to", card, "--disc", "europe", "--game", game]
        print(f"--export onto a new card {name} ({what}), median of {repeat}")
        p, f = tp.medians((making, floor), repeat, empty_folder)
        met.append(tp.report(f"  program: cardferry --export Bench --to {name} --disc europe",
                             p, f, "cp 8 MiB+sync", 2))
    empty_folder()
    os.remove(source)
    print(f"\n{sum(met)} of {len(met)} goals met")


if __name__ == "__main__":
    main()
