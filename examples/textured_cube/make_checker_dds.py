#!/usr/bin/env python3
"""Writes checker.dds: a 64x64 R8G8B8A8 texture with its full mip chain, an 8x8 checkerboard of
orange and cream squares. The bytes depend on nothing but this script, so the file can be made
again and compared."""
import struct
import sys

SIZE = 64
SQUARES = 8
ORANGE = (230, 120, 30, 255)
CREAM = (250, 240, 220, 255)


def base_level():
    square = SIZE // SQUARES
    return [[ORANGE if (x // square + y // square) % 2 == 0 else CREAM for x in range(SIZE)] for y in range(SIZE)]


def half(level):
    """The next mip: each texel the rounded mean of the 2x2 texels above it."""
    size = len(level) // 2
    return [[tuple((level[2 * y][2 * x][c] + level[2 * y][2 * x + 1][c] + level[2 * y + 1][2 * x][c] +
                    level[2 * y + 1][2 * x + 1][c] + 2) // 4 for c in range(4))
             for x in range(size)] for y in range(size)]


def header(mip_count):
    caps_texture, caps_complex, caps_mipmap = 0x1000, 0x8, 0x400000
    flags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000 | 0x20000  # caps, height, width, pitch, pixel format, mip count
    pixel_format = struct.pack("<8I", 32, 0x41, 0, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000)
    return (b"DDS " + struct.pack("<7I", 124, flags, SIZE, SIZE, SIZE * 4, 0, mip_count) + b"\0" * 44 +
            pixel_format + struct.pack("<5I", caps_texture | caps_complex | caps_mipmap, 0, 0, 0, 0))


def main(path):
    levels = [base_level()]
    while len(levels[-1]) > 1:
        levels.append(half(levels[-1]))
    with open(path, "wb") as out:
        out.write(header(len(levels)))
        for level in levels:
            out.write(bytes(channel for row in level for texel in row for channel in texel))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "checker.dds")
