#!/usr/bin/env python3
"""Writes the zlib stream the inflate benchmark decodes: 1 MiB (1048576 bytes) of English-like
text drawn from a fixed seed, compressed by python's zlib at level 9. Usage:
make_zlib_stream.py OUT"""
import random
import sys
import zlib

SIZE = 1 << 20
WORDS = (
    "the of and to in is was for on that with as by at from his her it an be are this which or "
    "car race night road engine speed turn driver track lap city light street fast garage "
    "tyre corner brake gear rival money crew season win lose start finish line boost heat"
).split()


def text(size, seed=2003):
    rng = random.Random(seed)
    out = []
    length = 0
    while length < size:
        sentence = " ".join(rng.choice(WORDS) for _ in range(rng.randint(4, 16)))
        sentence = sentence[0].upper() + sentence[1:] + (". " if rng.random() < 0.9 else ".\n")
        out.append(sentence)
        length += len(sentence)
    return "".join(out).encode("ascii")[:size]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_zlib_stream.py OUT")
    data = text(SIZE)
    stream = zlib.compress(data, 9)
    assert zlib.decompress(stream) == data
    with open(sys.argv[1], "wb") as out:
        out.write(stream)


if __name__ == "__main__":
    main()
