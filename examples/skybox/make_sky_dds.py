#!/usr/bin/env python3
"""Writes sky.dds: a cube map of six 32x32 R8G8B8A8 faces with their full mip chains, in the
order +X, -X, +Y, -Y, +Z, -Z. Each texel holds the direction it faces, as colour: red, green and
blue are 0.5 + 0.5 x, y and z of the unit direction, so the faces join without a seam and any
pixel of a picture of the sky tells which way it looks. Latitude lines every 30 degrees darken
the colour, so the picture also shows which way is up. The bytes depend on nothing but this
script, so the file can be made again and compared."""
import math
import struct
import sys

SIZE = 32


def direction(face, s, t):
    """The direction through (s, t) in [-1, 1] of a face, as Direct3D lays cube faces out: s runs
    along the face's rows, t down its columns."""
    return [(1.0, -t, -s), (-1.0, -t, s), (s, 1.0, t), (s, -1.0, -t), (s, -t, 1.0), (-s, -t, -1.0)][face]


def colour(d):
    length = math.sqrt(sum(c * c for c in d))
    x, y, z = (c / length for c in d)
    latitude = math.degrees(math.asin(y))
    line = abs(latitude - 30.0 * round(latitude / 30.0)) < 1.5
    shade = 0.6 if line else 1.0
    return tuple(int(round(255 * shade * (0.5 + 0.5 * c))) for c in (x, y, z)) + (255,)


def face_level(face):
    return [[colour(direction(face, 2 * (i + 0.5) / SIZE - 1, 2 * (j + 0.5) / SIZE - 1)) for i in range(SIZE)]
            for j in range(SIZE)]


def half(level):
    """The next mip: each texel the rounded mean of the 2x2 texels above it."""
    size = len(level) // 2
    return [[tuple((level[2 * y][2 * x][c] + level[2 * y][2 * x + 1][c] + level[2 * y + 1][2 * x][c] +
                    level[2 * y + 1][2 * x + 1][c] + 2) // 4 for c in range(4))
             for x in range(size)] for y in range(size)]


def header(mip_count):
    caps_texture, caps_complex, caps_mipmap = 0x1000, 0x8, 0x400000
    caps2_cube_all_faces = 0x200 | 0xFC00
    flags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000 | 0x20000  # caps, height, width, pitch, pixel format, mip count
    pixel_format = struct.pack("<8I", 32, 0x41, 0, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000)
    return (b"DDS " + struct.pack("<7I", 124, flags, SIZE, SIZE, SIZE * 4, 0, mip_count) + b"\0" * 44 +
            pixel_format + struct.pack("<5I", caps_texture | caps_complex | caps_mipmap, caps2_cube_all_faces, 0, 0, 0))


def main(path):
    mip_count = SIZE.bit_length()
    with open(path, "wb") as out:
        out.write(header(mip_count))
        for face in range(6):
            level = face_level(face)
            for _ in range(mip_count):
                out.write(bytes(channel for row in level for texel in row for channel in texel))
                if len(level) > 1:
                    level = half(level)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "sky.dds")
