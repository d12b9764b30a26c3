#!/usr/bin/env python3
"""Draws the program icon: a rounded tile in the four seat colours with a white
die showing five pips, at every size Windows asks for, packed into one .ico.

Pure Python (no imaging library): shapes are sampled 4 x 4 per pixel for
smooth edges. Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys
import zlib

SIZES = [16, 24, 32, 48, 64, 128, 256]
GREEN, RED, BLUE, YELLOW = (0x14, 0x94, 0x47), (0xC9, 0x2F, 0x46), (0x22, 0x69, 0xCB), (0xE2, 0xAD, 0x16)
WHITE = (0xFF, 0xFF, 0xFF)
PIP = (0x26, 0x2B, 0x36)
SAMPLES = 4


def rounded_box(x, y, half, radius):
    """True when (x, y), relative to the box's centre, lies in a rounded square."""
    dx = max(abs(x) - (half - radius), 0.0)
    dy = max(abs(y) - (half - radius), 0.0)
    return dx * dx + dy * dy <= radius * radius


def colour_at(x, y):
    """The emblem in unit coordinates (-1 to 1); None outside it."""
    if not rounded_box(x, y, 0.96, 0.30):
        return None
    # The die sits a little raised: a thin dark rim, then the white face.
    if rounded_box(x, y, 0.52, 0.16):
        if not rounded_box(x, y, 0.47, 0.13):
            return PIP
        for px, py in ((-0.24, -0.24), (0.24, -0.24), (0.0, 0.0), (-0.24, 0.24), (0.24, 0.24)):
            if (x - px) ** 2 + (y - py) ** 2 <= 0.085 ** 2:
                return PIP
        return WHITE
    # Seats 0 to 3 clockwise from the top left, as on the board.
    if y < 0:
        return GREEN if x < 0 else RED
    return YELLOW if x < 0 else BLUE


def render(size):
    """Rows of premultiplied-free RGBA pixels, top row first."""
    rows = []
    for row in range(size):
        pixels = []
        for column in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((column + (sx + 0.5) / SAMPLES) / size) * 2 - 1
                    y = ((row + (sy + 0.5) / SAMPLES) / size) * 2 - 1
                    c = colour_at(x, y)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            if a:
                pixels.append((r // a, g // a, b // a, a * 255 // (SAMPLES * SAMPLES)))
            else:
                pixels.append((0, 0, 0, 0))
        rows.append(pixels)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def bmp(rows):
    """A 32-bit icon bitmap: header with doubled height, BGRA bottom-up, then the AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for i, p in enumerate(row):
            if p[3] == 0:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bits
    return header + colour + bytes(mask)


def main():
    images = []
    for size in SIZES:
        rows = render(size)
        # The largest image as PNG, as Windows stores it; the others as bitmaps.
        images.append((size, png(rows) if size == 256 else bmp(rows)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        dim = 0 if size == 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
