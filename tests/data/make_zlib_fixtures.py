#!/usr/bin/env python3
"""Makes the zlib streams the inflater's tests decode, with python's own zlib as the deflater.

Writes tests/data/zlib/NAME.zlib and tests/data/zlib/manifest.txt, whose lines are
"NAME SIZE MD5" for the input each stream was made from. The inputs are not kept: they come
from seeded generators here, and the tests check the length and the md5 of what they decode.
Run it again only to change the set; the files it makes are committed.
"""

import hashlib
import os
import random
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "zlib")

WORDS = (
    "the night run starts at the harbour gate and ends past the old rail yard where "
    "roadvex drivers meet under sodium lights to trade parts and boast about times "
    "memory card save profile garage engine tyre grip nitrous corner bridge tunnel"
).split()


def text(size, seed):
    rng = random.Random(seed)
    out = []
    length = 0
    while length < size:
        word = rng.choice(WORDS)
        if rng.random() < 0.08:
            word = word.capitalize() + "."
        if rng.random() < 0.03:
            word += "\n"
        out.append(word)
        length += len(word) + 1
    return " ".join(out).encode("ascii")[:size]


def noise(size, seed):
    return random.Random(seed).randbytes(size)


def repetitive(size):
    # A short pattern with a rare change, so that matches are long and the stream tiny.
    rng = random.Random(7)
    unit = bytearray(b"RVX-NR2 " * 8)
    out = bytearray()
    while len(out) < size:
        if rng.random() < 0.01:
            unit[rng.randrange(len(unit))] = rng.randrange(256)
        out += unit
    return bytes(out[:size])


def far_repeat(block, copies, seed):
    # Matches at distances close to the 32 KiB window's end.
    return noise(block, seed) * copies


def deflate(data, level, wbits=15, strategy=zlib.Z_DEFAULT_STRATEGY, chunks=1):
    c = zlib.compressobj(level, zlib.DEFLATED, wbits, 8, strategy)
    out = bytearray()
    step = max(1, len(data) // chunks)
    for start in range(0, len(data), step):
        out += c.compress(data[start:start + step])
        if chunks > 1:
            out += c.flush(zlib.Z_SYNC_FLUSH)  # an empty stored block in mid-stream
    out += c.flush()
    return bytes(out)


def main():
    inputs = {
        "empty": b"",
        "one": b"a",
        "text": text(32 * 1024, 1),
        "random": noise(16 * 1024, 2),
        "repetitive": repetitive(320 * 1024),
        "far": far_repeat(30000, 2, 3),
    }
    streams = []
    for name in ("empty", "one", "text", "random"):
        for level in (0, 1, 6, 9):
            streams.append((f"{name}-{level}", name, deflate(inputs[name], level)))
    for name in ("repetitive", "far"):
        for level in (1, 6, 9):
            streams.append((f"{name}-{level}", name, deflate(inputs[name], level)))
    streams += [
        ("text-fixed", "text", deflate(inputs["text"], 6, strategy=zlib.Z_FIXED)),
        ("text-huffman", "text", deflate(inputs["text"], 6, strategy=zlib.Z_HUFFMAN_ONLY)),
        ("text-rle", "text", deflate(inputs["text"], 6, strategy=zlib.Z_RLE)),
        ("text-window9", "text", deflate(inputs["text"], 9, wbits=9)),
        ("text-flushed", "text", deflate(inputs["text"], 6, chunks=5)),
        ("random-fixed", "random", deflate(inputs["random"], 6, strategy=zlib.Z_FIXED)),
        ("repetitive-fixed", "repetitive",
         deflate(inputs["repetitive"], 9, strategy=zlib.Z_FIXED)),
    ]

    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        os.remove(os.path.join(OUT, old))
    lines = []
    for stream_name, input_name, stream in streams:
        data = inputs[input_name]
        assert zlib.decompress(stream) == data
        with open(os.path.join(OUT, stream_name + ".zlib"), "wb") as f:
            f.write(stream)
        lines.append(f"{stream_name} {len(data)} {hashlib.md5(data).hexdigest()}\n")
    with open(os.path.join(OUT, "manifest.txt"), "w", newline="\n") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
