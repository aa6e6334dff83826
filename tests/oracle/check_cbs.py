#!/usr/bin/env python3
"""Checks .cbs files written by the program against python's own reading of the format.

usage: check_cbs.py WRITE_CBS_FILE RC4_STATE_TABLE

WRITE_CBS_FILE is the test tool that writes a .cbs with the program's writer; RC4_STATE_TABLE
the published 256-byte CodeBreaker state (16 lines of 16 hexadecimal bytes). Everything is
decoded here independently: the header fields, the RC4 keystream from the published table,
the zlib stream through python's zlib (which also checks the Adler-32 trailer), and the body
rebuilt from the input files. Exits 77 (skipped) when the table is not there.
"""

import datetime
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SKIPPED = 77
failures = []


def check(what, got, expected):
    if got != expected:
        shown_got = got if len(repr(got)) < 200 else f"{len(got)} bytes"
        shown_expected = expected if len(repr(expected)) < 200 else f"{len(expected)} bytes"
        failures.append(f"{what}: got {shown_got!r}, expected {shown_expected!r}")


def ps2_stamp(unix_seconds):
    japan = datetime.timezone(datetime.timedelta(hours=9))
    t = datetime.datetime.fromtimestamp(unix_seconds, japan)
    return bytes([0, t.second, t.minute, t.hour, t.day, t.month]) + struct.pack("<H", t.year)


def field(name):
    return name.encode("utf-8")[:32].ljust(32, b"\0")


def rc4(state, data):
    s = list(state)
    i = j = 0
    out = bytearray()
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def check_one(tool, state, folder, label, name, saved, files):
    paths = []
    for file_name, data in files:
        path = os.path.join(folder, label + "-in", file_name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        paths.append(path)
    out = os.path.join(folder, label + ".cbs")
    subprocess.run([tool, out, name, str(saved)] + paths, check=True)
    with open(out, "rb") as f:
        cbs = f.read()

    stamp = ps2_stamp(saved)
    body = b"".join(
        stamp + stamp + struct.pack("<IH", len(data), 0x8497) + bytes(10) + field(file_name) + data
        for file_name, data in files)

    header, enciphered = cbs[:296], cbs[296:]
    check(f"{label} magic", header[0:4], b"CFU\0")
    check(f"{label} constant", struct.unpack_from("<I", header, 0x04)[0], 0x1F40)
    check(f"{label} data offset", struct.unpack_from("<I", header, 0x08)[0], 296)
    check(f"{label} body size", struct.unpack_from("<I", header, 0x0C)[0], len(body))
    check(f"{label} compressed size", struct.unpack_from("<I", header, 0x10)[0], len(enciphered))
    check(f"{label} folder name", header[0x14:0x34], field(name))
    check(f"{label} created", header[0x34:0x3C], stamp)
    check(f"{label} modified", header[0x3C:0x44], stamp)
    check(f"{label} zeros at 0x44", header[0x44:0x4C], bytes(8))
    check(f"{label} mode", struct.unpack_from("<I", header, 0x4C)[0], 0x8427)
    check(f"{label} zeros at 0x50", header[0x50:0x5C], bytes(12))
    check(f"{label} title", header[0x5C:296], b"Roadvex Nightrun 2".ljust(296 - 0x5C, b"\0"))

    stream = rc4(state, enciphered)
    check(f"{label} zlib header", stream[:2], b"\x78\x01")
    inflater = zlib.decompressobj()
    try:
        inflated = inflater.decompress(stream) + inflater.flush()
    except zlib.error as e:
        failures.append(f"{label} stream: python's zlib refuses it: {e}")
        return
    check(f"{label} stream complete", inflater.eof, True)
    check(f"{label} bytes after the stream", inflater.unused_data, b"")
    check(f"{label} body", inflated, body)


def pattern(size, seed):
    return bytes((i * 131 + seed + i // 251) % 256 for i in range(size))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    tool, table = sys.argv[1], sys.argv[2]
    if not os.path.isfile(table):
        print(f"skipped: the published RC4 table {table} is not there")
        return SKIPPED
    with open(table) as f:
        state = bytes(int(v, 16) for v in f.read().split())
    if len(state) != 256:
        print(f"the table {table} does not hold 256 bytes")
        return 1

    cases = [
        ("game", "BASLUS-29174RVX", 1041292800,
         [("BASLUS-29174RVX", pattern(70880, 1)), ("icon.sys", pattern(964, 2)),
          ("rvx.ico", pattern(46360, 3))]),
        ("long-names", "N" * 40, 1524322389,
         [("f" * 40, b"data"), ("empty", b"")]),
        ("no-files", "EMPTY", 1700000000, []),
    ]
    with tempfile.TemporaryDirectory() as folder:
        for label, name, saved, files in cases:
            check_one(tool, state, folder, label, name, saved, files)

    for failure in failures:
        print(failure)
    failed = {label for label, _, _, _ in cases if any(f.startswith(label + " ") for f in failures)}
    print(f"{len(cases) - len(failed)} passed, {len(failed)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
