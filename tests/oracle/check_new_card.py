#!/usr/bin/env python3
"""Checks the new cards the program makes against python's own model of a PS2 memory card.

usage: check_new_card.py CARDFERRY [FORMATTED_CARD]

CARDFERRY is the Linux console program. For a card with ECC (Mcd001.ps2) and one without
(Mcd002.mcd) it runs, as a user would: --export onto the new card, a second --export for
another disc, and a --delete of the first save. After each run the card is read here, knowing
nothing of the program's code: the superblock field by field, the page ECC of every page
(computed here from the published algorithm, and first checked against FORMATTED_CARD, a card
an emulator formatted, when it is given and there), the indirect FAT and the FAT, every chain
of the root directory, the folders and their files, and the free space, which must be the
fresh card's 8,329,216 bytes less every cluster the saves hold. Every cluster a chain holds
must be marked in use in the FAT, no cluster may be in two chains, and no cluster may be marked
in use that no chain holds.
"""

import datetime
import os
import struct
import subprocess
import sys
import tempfile

failures = []

PAGE = 512
SPARE = 16
PAGES_PER_CLUSTER = 2
CLUSTER = PAGE * PAGES_PER_CLUSTER
CLUSTERS = 8192
ALLOC_OFFSET = 41
ALLOC_END = 8135
FRESH_FREE_BYTES = 8329216  # 8135 allocatable clusters less the root's first
SAVE_LEN = 70880


def check(what, got, expected):
    if got != expected:
        shown_got = got if len(repr(got)) < 200 else f"{len(got)} bytes"
        shown_expected = expected if len(repr(expected)) < 200 else f"{len(expected)} bytes"
        failures.append(f"{what}: got {shown_got!r}, expected {shown_expected!r}")
        return False
    return True


# The page ECC of PS2 memory cards: for each 128-byte chunk a column parity byte and two line
# parity bytes (a Hamming code over the chunk), then zeros to the end of the 16-byte spare area.
def parity(b):
    return bin(b).count("1") & 1


def column_parity(b):
    return (parity(b & 0x55) | parity(b & 0x33) << 1 | parity(b & 0x0F) << 2 |
            parity(b & 0xAA) << 4 | parity(b & 0xCC) << 5 | parity(b & 0xF0) << 6)


COLUMN = [column_parity(b) for b in range(256)]
PARITY = [parity(b) for b in range(256)]


def page_ecc(data):
    spare = bytearray()
    for start in range(0, PAGE, 128):
        c, l0, l1 = 0x77, 0x7F, 0x7F
        for i, b in enumerate(data[start:start + 128]):
            c ^= COLUMN[b]
            if PARITY[b]:
                l0 ^= ~i & 0xFF
                l1 ^= i
        spare += bytes([c, l0 & 0x7F, l1])
    return bytes(spare) + bytes(SPARE - len(spare))


class Card:
    def __init__(self, image, label):
        self.label = label
        self.ecc = len(image) == CLUSTERS * PAGES_PER_CLUSTER * (PAGE + SPARE)
        stride = PAGE + SPARE if self.ecc else PAGE
        self.pages = [image[p * stride:p * stride + PAGE] for p in range(len(image) // stride)]
        self.spares = [image[p * stride + PAGE:(p + 1) * stride] for p in range(len(self.pages))]

    def cluster(self, absolute):
        return self.pages[absolute * 2] + self.pages[absolute * 2 + 1]

    def word(self, absolute, index):
        return struct.unpack_from("<I", self.cluster(absolute), 4 * index)[0]

    def fat(self, relative):
        ifc = struct.unpack_from("<I", self.pages[0], 0x50 + 4 * (relative // 256 // 256))[0]
        fat_cluster = self.word(ifc, (relative // 256) % 256)
        return self.word(fat_cluster, relative % 256)

    def chain(self, first, what, held):
        clusters = []
        c = first
        while True:
            if not 0 <= c < ALLOC_END:
                failures.append(f"{self.label}: {what} leaves the allocatable area at {c}")
                return clusters
            if c in held:
                failures.append(f"{self.label}: cluster {c} of {what} is in another chain too")
                return clusters
            held[c] = what
            clusters.append(c)
            entry = self.fat(c)
            if entry == 0xFFFFFFFF:
                return clusters
            if entry & 0x80000000 == 0:
                failures.append(f"{self.label}: {what} runs into the free cluster {c}")
                return clusters
            c = entry & 0x7FFFFFFF

    def read(self, first, length, what, held):
        data = b"".join(self.cluster(ALLOC_OFFSET + c) for c in self.chain(first, what, held))
        check(f"{self.label}: clusters of {what}", len(data), -(-length // CLUSTER) * CLUSTER)
        return data[:length]


def entries(data):
    for at in range(0, len(data), 512):
        mode, length = struct.unpack_from("<HxxI", data, at)
        cluster = struct.unpack_from("<I", data, at + 0x10)[0]
        name = data[at + 0x40:at + 0x60].split(b"\0")[0].decode("latin-1")
        yield mode, length, cluster, name, data[at + 0x18:at + 0x20]


def ps2_stamp(unix_seconds):
    japan = datetime.timezone(datetime.timedelta(hours=9))
    t = datetime.datetime.fromtimestamp(unix_seconds, japan)
    return bytes([0, t.second, t.minute, t.hour, t.day, t.month]) + struct.pack("<H", t.year)


def check_superblock(card):
    sb = card.pages[0]
    label = card.label
    check(f"{label} magic", sb[0:28], b"Sony PS2 Memory Card Format ")
    check(f"{label} version", sb[0x1C:0x28], b"1.2.0.0".ljust(12, b"\0"))
    check(f"{label} geometry", struct.unpack_from("<HHHH", sb, 0x28), (512, 2, 16, 0xFF00))
    check(f"{label} layout", struct.unpack_from("<6I", sb, 0x30), (8192, 41, 8135, 0, 1023, 1022))
    check(f"{label} indirect FAT clusters", struct.unpack_from("<32I", sb, 0x50), (8,) + (0,) * 31)
    check(f"{label} bad-block list", struct.unpack_from("<32I", sb, 0xD0), (0xFFFFFFFF,) * 32)
    check(f"{label} card type and flags", sb[0x150:0x152], b"\x02\x2b")


def check_ecc(card):
    """Every page is erased flash (0xFF, its spare area too) or carries its own ECC."""
    if not card.ecc:
        return
    for p, (data, spare) in enumerate(zip(card.pages, card.spares)):
        if data == b"\xff" * PAGE and spare == b"\xff" * SPARE:
            continue
        if not check(f"{card.label} ECC of page {p}", spare, page_ecc(data)):
            return


def form_from_content(image):
    """The form as general card tools tell it from the content alone: the 16 bytes after the
    first page are its spare area when they are page 0's ECC or erased flash."""
    after = image[PAGE:PAGE + SPARE]
    return after == page_ecc(image[:PAGE]) or after == b"\xff" * SPARE


def check_card(path, label, saves, formatted=None):
    """The card at path must hold exactly `saves` ({folder: (files, saved)}), in any order."""
    with open(path, "rb") as f:
        image = f.read()
    card = Card(image, label)
    check(f"{label} form told from the content (with ECC)", form_from_content(image), card.ecc)
    check_superblock(card)
    check_ecc(card)

    # The indirect FAT names the FAT's clusters 9 to 40; the FAT's entries past the
    # allocatable area are ends of chains that lead nowhere.
    check(f"{label} indirect FAT", [card.word(8, i) for i in range(256)],
          list(range(9, 41)) + [0xFFFFFFFF] * 224)
    check(f"{label} FAT past the allocatable area",
          {card.fat(r) for r in range(ALLOC_END, CLUSTERS)}, {0xFFFFFFFF})

    held = {}
    dot = next(entries(card.cluster(ALLOC_OFFSET)[:512]))
    check(f"{label} root '.'", (dot[0], dot[3]), (0x8427, "."))
    root = card.read(0, dot[1] * 512, "the root directory", held)
    listed = list(entries(root))
    check(f"{label} root '..'", (listed[1][0], listed[1][3]), (0xA426, ".."))
    found = {}
    for mode, length, cluster, name, modified in listed[2:]:
        if mode & 0x8000 == 0:
            continue  # a deleted folder: its clusters must be free
        check(f"{label} {name} is a folder", mode, 0x8427)
        folder = card.read(cluster, length * 512, f"the folder {name}", held)
        files = {}
        for fmode, flength, fcluster, fname, fmodified in list(entries(folder))[2:]:
            check(f"{label} {name}/{fname} mode", fmode, 0x8497)
            files[fname] = card.read(fcluster, flength, f"{name}/{fname}", held)
        found[name] = (files, modified)
    check(f"{label} folders", sorted(found), sorted(saves))
    for name, (files, saved) in saves.items():
        if name not in found:
            continue
        got, modified = found[name]
        check(f"{label} {name} files", sorted(got), sorted(files))
        for fname, data in files.items():
            if data is None:  # the icon.sys the program builds: told by its size and magic
                icon_sys = got.get(fname, b"")
                check(f"{label} {name}/{fname}", (len(icon_sys), icon_sys[:4]), (964, b"PS2D"))
            else:
                check(f"{label} {name}/{fname}", got.get(fname), data)
        check(f"{label} {name} time", modified, ps2_stamp(saved))

    # Every cluster is in one chain, or free; nothing is marked in use that no chain holds.
    used = {r for r in range(ALLOC_END) if card.fat(r) & 0x80000000}
    check(f"{label} clusters in use that no chain holds", sorted(used - set(held)), [])
    check(f"{label} free bytes", (ALLOC_END - len(used)) * CLUSTER,
          FRESH_FREE_BYTES - (len(held) - 1) * CLUSTER)


def check_fixture_ecc(path):
    """The model's ECC against a card an emulator wrote."""
    with open(path, "rb") as f:
        card = Card(f.read(), "the emulator's card")
    written = [p for p in range(len(card.pages)) if card.spares[p] != b"\xff" * SPARE]
    check("pages with ECC on the emulator's card", len(written) > 200, True)
    # Page 1 of that card was formatted as erased data with its ECC; eight bytes were put
    # there later without their ECC, by something other than the card's own writes.
    check("ECC of the emulator's page 1", card.spares[1], page_ecc(b"\xff" * PAGE))
    for p in (p for p in written if p != 1):
        if not check(f"ECC of the emulator's page {p}", page_ecc(card.pages[p]), card.spares[p]):
            return


def save_file(seed):
    body = bytes((i * 131 + seed + i // 251) % 256 for i in range(SAVE_LEN - 4))
    return struct.pack("<I", SAVE_LEN) + body


def run(program, args, expected_out):
    done = subprocess.run([program] + args, capture_output=True, text=True)
    check(f"exit code of {' '.join(args)}", done.returncode, 0)
    check(f"output of {' '.join(args)}", done.stdout, expected_out)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    program = sys.argv[1]
    if len(sys.argv) == 3 and os.path.isfile(sys.argv[2]):
        check_fixture_ecc(sys.argv[2])
    else:
        print("the emulator's card is not there: the ECC model is checked on the new cards alone")

    saved = 1041292800
    icon = struct.pack("<I", 0x00010000) + bytes(range(256)) * 8
    with tempfile.TemporaryDirectory() as folder:
        game = os.path.join(folder, "game")
        os.makedirs(os.path.join(game, "data"))
        for marker in ("index.txt", "SLUS_291.74"):
            open(os.path.join(game, "data", marker), "w").close()
        with open(os.path.join(game, "data", "RVX6.ICO"), "wb") as f:
            f.write(icon)
        for profile, seed in (("Bob", 1), ("Ann", 2)):
            save = os.path.join(game, "saves", profile, "save.dat")
            os.makedirs(os.path.dirname(save))
            with open(save, "wb") as f:
                f.write(save_file(seed))
            os.utime(save, (saved, saved))

        for name in ("Mcd001.ps2", "Mcd002.mcd"):
            card = os.path.join(folder, name)
            usa = {"BASLUS-29174NR2": save_file(1), "icon.sys": None, "rvx6.ico": icon}
            europe = {"BESLES-58246NR2": save_file(2), "icon.sys": None, "rvx6.ico": icon}

            run(program, ["--game", game, "--export", "Bob", "--to", card],
                f"Made the new card {card} with the profile Bob for USA (SLUS-29174).\n")
            check(f"{name} size", os.path.getsize(card), 8650752 if name.endswith(".ps2") else 8388608)
            check_card(card, f"{name} (new)", {"BASLUS-29174NR2": (usa, saved)})

            run(program, ["--game", game, "--export", "Ann", "--to", card, "--disc", "europe"],
                f"Exported the profile Ann for Europe v1.00 and v2.00 (SLES-58246) to {card}; "
                f"the card's copy as it was is {name}.bak.\n")
            check_card(card + ".bak", f"{name}.bak", {"BASLUS-29174NR2": (usa, saved)})
            check_card(card, f"{name} (two saves)",
                       {"BASLUS-29174NR2": (usa, saved), "BESLES-58246NR2": (europe, saved)})

            run(program, ["--delete", "BASLUS-29174NR2", "--from", card],
                f"Deleted BASLUS-29174NR2 from {card}; the card's copy as it was is {name}.bak2.\n")
            check_card(card, f"{name} (deleted)", {"BESLES-58246NR2": (europe, saved)})

    for failure in failures:
        print(failure)
    print("the new cards hold what python's model expects" if not failures else
          f"{len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
