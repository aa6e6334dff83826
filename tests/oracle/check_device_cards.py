#!/usr/bin/env python3
"""Checks the device cards and the converted cards the program makes against python's own
model of a PS2 memory card (check_new_card.py's).

usage: check_device_cards.py CARDFERRY

For a drive laid out as each device lays it out (an SD2PSX-style device's MemoryCards/PS2,
MemCard PRO2's PS2, Open PS2 Loader's VMC), built as folders, it runs --export --to-device as a
user would and reads the card made where the model expects it: its size (no ECC area), the
superblock, the FAT, every chain and the save. Then --convert makes the card with the ECC area:
every spare area must be the model's ECC of its page, byte for byte, and the pages the card's;
and --convert back must give the first card byte for byte.
"""

import os
import shutil
import sys
import tempfile

import check_new_card as model


def make_game(folder, saved, icon):
    game = os.path.join(folder, "game")
    os.makedirs(os.path.join(game, "data"))
    for marker in ("index.txt", "SLUS_291.74"):
        open(os.path.join(game, "data", marker), "w").close()
    with open(os.path.join(game, "data", "RVX6.ICO"), "wb") as f:
        f.write(icon)
    save = os.path.join(game, "saves", "Bob", "save.dat")
    os.makedirs(os.path.dirname(save))
    with open(save, "wb") as f:
        f.write(model.save_file(1))
    os.utime(save, (saved, saved))
    return game


def check_converted(program, card, folder):
    with open(card, "rb") as f:
        pages = f.read()
    with_ecc = os.path.join(folder, "converted.ps2")
    model.run(program, ["--convert", card, "--to", with_ecc],
              f"Made {with_ecc} from {card}, with the ECC area (8650752 bytes); read back, it "
              f"holds the card's 1 folder byte for byte.\n")
    with open(with_ecc, "rb") as f:
        image = f.read()
    stride = model.PAGE + model.SPARE
    model.check(f"{card} converted: size", len(image), len(pages) // model.PAGE * stride)
    for p in range(len(pages) // model.PAGE):
        data = pages[p * model.PAGE:(p + 1) * model.PAGE]
        if not model.check(f"{card} converted: page {p}", image[p * stride:p * stride + model.PAGE],
                           data):
            break
        if not model.check(f"{card} converted: spare area of page {p}",
                           image[p * stride + model.PAGE:(p + 1) * stride], model.page_ecc(data)):
            break
    back = os.path.join(folder, "back.mcd")
    model.run(program, ["--convert", with_ecc, "--to", back],
              f"Made {back} from {with_ecc}, without the ECC area (8388608 bytes); read back, it "
              f"holds the card's 1 folder byte for byte.\n")
    with open(back, "rb") as f:
        model.check(f"{card} converted and back", f.read() == pages, True)
    for path in (with_ecc, back):
        os.remove(path)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    saved = 1041292800
    icon = model.struct.pack("<I", 0x00010000) + bytes(range(256)) * 8
    usa = {"BASLUS-29174NR2": model.save_file(1), "icon.sys": None, "rvx6.ico": icon}
    layouts = [
        ("SD2PSX-style", ["MemoryCards/PS2"], "MemoryCards/PS2/SLUS-29174/SLUS-29174-1.mcd", ""),
        ("MemCard PRO2", ["PS2/MemoryCard1"], "PS2/SLUS-29174/SLUS-29174-1.mc2", ""),
        ("Open PS2 Loader", ["VMC"], "VMC/SLUS_291.74_0.bin",
         "; SLUS_291.74.cfg links it for the game"),
    ]
    with tempfile.TemporaryDirectory() as folder:
        game = make_game(folder, saved, icon)
        for name, folders, card, note in layouts:
            drive = os.path.join(folder, "SD")
            for f in folders:
                os.makedirs(os.path.join(drive, f))
            made = os.path.join(drive, *card.split("/"))
            model.run(program, ["--game", game, "--export", "Bob", "--to-device", drive],
                      f"Made the new card {made} with the profile Bob for USA (SLUS-29174){note}.\n")
            if model.check(f"{name}: the card made", os.path.isfile(made), True):
                model.check(f"{name}: size", os.path.getsize(made), 8388608)
                model.check_card(made, f"{name} {card}", {"BASLUS-29174NR2": (usa, saved)})
                check_converted(program, made, folder)
            shutil.rmtree(drive)

    for failure in model.failures:
        print(failure)
    print("the device cards hold what python's model expects" if not model.failures else
          f"{len(model.failures)} differences")
    return 1 if model.failures else 0


if __name__ == "__main__":
    sys.exit(main())
