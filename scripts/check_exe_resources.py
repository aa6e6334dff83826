#!/usr/bin/env python3
"""Checks what a built cardferry.exe or cardferry.com carries: its subsystem (the window's
program GUI, its console companion console), no debug sections, and in its resources the
program icon (group 1 with its images), the version block saying the version given (the
project's, from CMakeLists.txt) and the file's own name, and the manifest asking for no
elevation (and, for the window's program, for the version 6 common controls).
Reads the PE file itself, without the toolchain. Usage: check_exe_resources.py EXE VERSION"""
import os
import struct
import sys

# The PE optional header's subsystem field, at offset 68 in both the 32- and 64-bit forms.
SUBSYSTEMS = {".exe": (2, "GUI"), ".com": (3, "console")}


def fail(message):
    print(f"check_exe_resources: {message}")
    sys.exit(1)


def main(path, expected_version):
    data = open(path, "rb").read()
    if data[:2] != b"MZ":
        fail("not an executable")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        fail("no PE header")
    file_name = os.path.basename(path)
    want, kind = SUBSYSTEMS[os.path.splitext(file_name)[1].lower()]
    subsystem = struct.unpack_from("<H", data, pe + 24 + 68)[0]
    if subsystem != want:
        fail(f"{file_name} is of subsystem {subsystem}, not {want} ({kind})")
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional_size
    rsrc = None
    names = []
    for i in range(sections):
        off = table + 40 * i
        name = data[off:off + 8].rstrip(b"\0").decode("latin-1")
        vsize, vaddr, rawsize, rawptr = struct.unpack_from("<IIII", data, off + 8)
        names.append(name)
        if name == ".rsrc":
            rsrc = (vaddr, rawptr, rawsize)
    debug = [n for n in names if n.startswith(".debug") or n.startswith("/")]
    if debug:
        fail(f"debug sections left in: {' '.join(debug)}")
    if rsrc is None:
        fail("no resource section")
    vaddr, rawptr, rawsize = rsrc
    base = rawptr

    def directory(off):
        named, ids = struct.unpack_from("<HH", data, base + off + 12)
        for k in range(named + ids):
            ident, target = struct.unpack_from("<II", data, base + off + 16 + 8 * k)
            yield ident, target

    def leaves(off):
        for ident, target in directory(off):
            if target & 0x80000000:
                yield from ((ident, t) for _, t in leaves(target & 0x7FFFFFFF))
            else:
                rva, size = struct.unpack_from("<II", data, base + target)
                yield ident, data[rva - vaddr + rawptr: rva - vaddr + rawptr + size]

    found = {}
    for type_id, target in directory(0):
        found[type_id] = {}
        for res_id, sub in directory(target & 0x7FFFFFFF):
            blobs = [b for _, b in leaves(sub & 0x7FFFFFFF)] if sub & 0x80000000 else []
            found[type_id][res_id] = blobs
    group = found.get(14, {}).get(1)
    if not group:
        fail("no icon group 1")
    count = struct.unpack_from("<H", group[0], 4)[0]
    sizes = sorted((group[0][6 + 14 * k] or 256) for k in range(count))
    if sizes != [16, 24, 32, 48, 64, 128, 256]:
        fail(f"icon group 1 has the sizes {sizes}")
    if len(found.get(3, {})) != count:
        fail("the icon group's images are not all there")
    version = found.get(16, {}).get(1)
    if not version or expected_version.encode("utf-16-le") not in version[0] \
            or "FileVersion".encode("utf-16-le") not in version[0]:
        fail(f"no version block saying {expected_version}")
    if file_name.encode("utf-16-le") not in version[0]:
        fail(f"the version block does not name the file {file_name}")
    manifest = found.get(24, {}).get(1)
    if not manifest or b"asInvoker" not in manifest[0]:
        fail("no manifest asking for no elevation (asInvoker)")
    if kind == "GUI" and b"Microsoft.Windows.Common-Controls" not in manifest[0]:
        fail("no manifest asking for the common controls")
    print(f"check_exe_resources: {path}: {kind}, {len(names)} sections, icon {sizes}, "
          f"version {expected_version}, manifest")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail("usage: check_exe_resources.py EXE VERSION")
    main(sys.argv[1], sys.argv[2])
