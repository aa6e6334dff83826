#!/usr/bin/env python3
"""Draws Cardferry's icon: a memory card with an arrow carrying a save across.

Writes one .ico with 32-bit images of 16, 24, 32, 48, 64, 128 and 256 pixels. The picture is
described in unit coordinates and sampled 4 x 4 times per pixel, so every size is drawn anew
instead of scaled from another. Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys

SIZES = (16, 24, 32, 48, 64, 128, 256)
SAMPLES = 4

CARD = (38, 62, 112)      # the card's body, dark blue
LABEL = (235, 238, 245)   # its label
CONTACTS = (212, 175, 55)  # the gold contacts along the bottom
ARROW = (240, 120, 30)    # the ferrying arrow, orange


def in_rounded_rect(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_card(x, y):
    # A card with its top right corner cut off, as PS2 memory cards are shaped.
    if not in_rounded_rect(x, y, 0.16, 0.06, 0.84, 0.94, 0.06):
        return False
    return x - 0.64 <= y - 0.06


def in_arrow(x, y):
    # A right-pointing arrow across the card's middle.
    if 0.08 <= x <= 0.62 and 0.46 <= y <= 0.60:
        return True
    if 0.58 <= x <= 0.94:
        half = 0.22 * (0.94 - x) / 0.36
        return abs(y - 0.53) <= half
    return False


def colour_at(x, y):
    if in_arrow(x, y):
        return ARROW
    if in_card(x, y):
        if 0.26 <= x <= 0.74 and 0.16 <= y <= 0.36:
            return LABEL
        if 0.76 <= y <= 0.86:
            for k in range(4):
                left = 0.26 + k * 0.13
                if left <= x <= left + 0.08:
                    return CONTACTS
        return CARD
    return None


def render(size):
    """Rows of (b, g, r, a) pixels, top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = 0.0
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size,
                                  (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        hits += 1
                        r += c[0]
                        g += c[1]
                        b += c[2]
            if hits:
                row.append((int(b / hits), int(g / hits), int(r / hits),
                            255 * hits // (SAMPLES * SAMPLES)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def dib(size):
    rows = render(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes(p) for row in reversed(rows) for px in row for p in [px])
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # the alpha channel decides; the AND mask stays clear
    return header + pixels + mask


def main():
    images = [dib(s) for s in SIZES]
    out = struct.pack('<HHH', 0, 1, len(SIZES))
    offset = 6 + 16 * len(SIZES)
    for s, data in zip(SIZES, images):
        dim = 0 if s == 256 else s
        out += struct.pack('<BBBBHHII', dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(images)
    with open(sys.argv[1], 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
