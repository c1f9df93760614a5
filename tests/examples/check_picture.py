#!/usr/bin/env python3
"""check_picture.py <example> <picture.ppm> [<earlier picture.ppm>]: checks a screenshot of an
example's client area against what the example draws, and with an earlier screenshot, that a
resized window was drawn at its new size rather than stretched. Prints what it finds and exits
with 1 when a check fails."""
import math
import sys

MIDNIGHT_BLUE = (25, 25, 112)
YELLOW = (255, 255, 0)


class Picture:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields = []
        position = 0
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            if data[position:position + 1] == b"#":
                position = data.index(b"\n", position)
                continue
            end = position
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[position:end])
            position = end
        assert fields[0] == b"P6" and fields[3] == b"255", "an 8-bit binary PPM"
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[position + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def run_through(self, y, x, inside):
        """The width of the run of pixels on row y around x that satisfy inside()."""
        left = x
        while left > 0 and inside(self.at(left - 1, y)):
            left -= 1
        right = x
        while right + 1 < self.width and inside(self.at(right + 1, y)):
            right += 1
        return right - left + 1


def near(a, b, tolerance=6):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


failures = []


def expect(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def corners_are_background(picture):
    w, h = picture.width, picture.height
    for x, y in ((4, 4), (w - 5, 4), (4, h - 5), (w - 5, h - 5)):
        expect(near(picture.at(x, y), MIDNIGHT_BLUE), f"corner ({x}, {y}) is midnight blue: {picture.at(x, y)}")


def check_triangle(picture, earlier):
    w, h = picture.width, picture.height
    corners_are_background(picture)
    centre = picture.at(w // 2, h // 2)
    expect(near(centre, YELLOW), f"the centre is yellow: {centre}")
    # The apex is at (w/2, h/4) and the base runs from (w/4, 3h/4) to (3w/4, 3h/4).
    inside = picture.at(int(0.3 * w), int(0.7 * h))
    outside = picture.at(int(0.2 * w), int(0.7 * h))
    expect(near(inside, YELLOW), f"a point near the lower left corner is yellow: {inside}")
    expect(near(outside, MIDNIGHT_BLUE), f"a point left of the triangle is blue: {outside}")
    above = picture.at(w // 2, int(0.2 * h))
    expect(near(above, MIDNIGHT_BLUE), f"a point above the apex is blue: {above}")
    # Drawn at the window's own size, an edge is a hard step from blue to yellow; a picture
    # stretched to the window would blend the two along it.
    y = int(0.6 * h)
    row = [picture.at(x, y) for x in range(w // 8, w // 2)]
    blends = [p for p in row if not near(p, YELLOW, 2) and not near(p, MIDNIGHT_BLUE, 2)]
    expect(not blends, f"the left edge on row {y} is a hard step ({len(blends)} blended pixels)")


def is_background(pixel):
    return near(pixel, MIDNIGHT_BLUE, 3)


def drawn_width_per_height(picture):
    """The width of the object under the centre of the picture, over the picture's height. A
    projection that follows the window keeps it; a picture stretched to the window does not."""
    run = picture.run_through(picture.height // 2, picture.width // 2, lambda p: not is_background(p))
    return run / picture.height


def check_cube(picture, earlier, spins):
    corners_are_background(picture)
    centre = picture.at(picture.width // 2, picture.height // 2)
    expect(not is_background(centre), f"a cube covers the centre: {centre}")
    if earlier is not None:
        before = drawn_width_per_height(earlier)
        after = drawn_width_per_height(picture)
        # A spinning cube's width changes with its angle, by up to the square root of two.
        limit = 1.5 if spins else 1.1
        ratio = after / before
        expect(1 / limit < ratio < limit,
               f"the cube keeps its width for its height after the resize ({before:.3f} then {after:.3f})")


def check_textured_cube(picture, earlier):
    check_cube(picture, earlier, spins=False)
    # The texture is orange and cream squares; lit, every face keeps red above green above blue.
    w, h = picture.width, picture.height
    centre = picture.at(w // 2, h // 2)
    expect(centre[0] >= centre[1] >= centre[2] and centre[0] > 60, f"the centre is a lit texel: {centre}")
    texels = set()
    for dx in range(-w // 10, w // 10, 3):
        p = picture.at(w // 2 + dx, h // 2)
        texels.add("orange" if p[0] - p[2] > 0.5 * p[0] else "cream")
    expect(texels == {"orange", "cream"}, f"both colours of the checkerboard show across the centre: {texels}")


NIGHT = (3, 3, 8)


def is_night(pixel):
    return near(pixel, NIGHT, 3)


def is_particle(pixel):
    """Bright, and warm: the particles' orange adds up towards yellow and white."""
    return pixel[0] > 150 and pixel[0] >= pixel[1] >= pixel[2]


def check_particles(picture, earlier):
    """Particles orbit the centre between 0.5 and 0.72 of half the height, whatever the window's
    width, and keep moving: an earlier picture of the same size differs."""
    w, h = picture.width, picture.height
    for x, y in ((4, 4), (w - 5, 4), (4, h - 5), (w - 5, h - 5)):
        expect(is_night(picture.at(x, y)), f"corner ({x}, {y}) is the dark background: {picture.at(x, y)}")
    half = h / 2
    reach = int(0.45 * half)
    inner = [(w // 2 + dx, h // 2 + dy) for dx in range(-reach, reach + 1, 4) for dy in range(-reach, reach + 1, 4)
             if dx * dx + dy * dy <= reach * reach]
    expect(all(is_night(picture.at(x, y)) for x, y in inner), "no particle is inside the swirl")
    band = range(int(0.5 * half), int(0.72 * half) + 1)
    for name, points in (("right", [(w // 2 + d, h // 2) for d in band]), ("left", [(w // 2 - d, h // 2) for d in band]),
                         ("bottom", [(w // 2, h // 2 + d) for d in band]), ("top", [(w // 2, h // 2 - d) for d in band])):
        hits = sum(1 for x, y in points if is_particle(picture.at(x, y)))
        expect(hits >= 3, f"bright particles cross the swirl's {name} side at a distance set by the height ({hits} pixels)")
    outer = [(int(w / 2 + s * 0.8 * half * 0.7071), int(h / 2 + t * 0.8 * half * 0.7071)) for s in (-1, 1) for t in (-1, 1)]
    expect(all(is_night(picture.at(x, y)) for x, y in outer), "the diagonals outside the swirl are background")
    if earlier is not None and (earlier.width, earlier.height) == (w, h):
        ring = [(int(w / 2 + r * half * c), int(h / 2 + r * half * s)) for r in (0.55, 0.6, 0.65)
                for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7071, 0.7071), (-0.7071, 0.7071))]
        ring += [(x + dx, y) for x, y in ring for dx in range(1, 8)]
        changed = sum(1 for x, y in ring if picture.at(x, y) != earlier.at(x, y))
        expect(changed > len(ring) // 4, f"the particles moved since the earlier picture ({changed} of {len(ring)} pixels changed)")


# The skybox example's camera: 35 degrees right of +Z, 20 degrees up, 70 degrees of vertical field.
SKY_YAW, SKY_PITCH, SKY_FIELD = math.radians(35), math.radians(20), math.radians(70)


def normalized(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def sky_direction(picture, x, y):
    """The world direction through pixel (x, y) of the skybox's camera, at the picture's aspect."""
    forward = (math.sin(SKY_YAW) * math.cos(SKY_PITCH), math.sin(SKY_PITCH), math.cos(SKY_YAW) * math.cos(SKY_PITCH))
    right = normalized(cross((0, 1, 0), forward))
    up = cross(forward, right)
    tangent = math.tan(SKY_FIELD / 2)
    sx = (2 * (x + 0.5) / picture.width - 1) * tangent * picture.width / picture.height
    sy = (1 - 2 * (y + 0.5) / picture.height) * tangent
    return normalized(tuple(forward[i] + sx * right[i] + sy * up[i] for i in range(3)))


def check_skybox(picture, earlier):
    # Each texel of the cube map is the colour of its direction (0.5 + 0.5 of x, y and z), darkened
    # on lines of latitude every 30 degrees: every pixel must show the direction it looks in, so
    # faces turned, mirrored or swapped, and a projection that does not follow the window, fail.
    w, h = picture.width, picture.height
    checked = 0
    for fx, fy in ((0.5, 0.5), (0.1, 0.1), (0.9, 0.1), (0.1, 0.9), (0.9, 0.9), (0.3, 0.6), (0.7, 0.35)):
        x, y = int(fx * w), int(fy * h)
        d = sky_direction(picture, x, y)
        latitude = math.degrees(math.asin(d[1]))
        if abs(latitude - 30 * round(latitude / 30)) < 4:
            continue  # on or beside a latitude line
        expected = tuple(round(255 * (0.5 + 0.5 * c)) for c in d)
        expect(near(picture.at(x, y), expected, 10),
               f"pixel ({x}, {y}) shows the direction it looks in: {picture.at(x, y)}, expected {expected}")
        checked += 1
    expect(checked >= 5, f"{checked} pixels away from latitude lines were checked")
    # The faces join: along the middle row and column no step between neighbours is large.
    steps = [max(abs(a - b) for a, b in zip(picture.at(x, h // 2), picture.at(x + 1, h // 2))) for x in range(w - 1)]
    steps += [max(abs(a - b) for a, b in zip(picture.at(w // 2, y), picture.at(w // 2, y + 1))) for y in range(h - 1)]
    expect(max(steps) <= 40, f"no seam along the middle row and column (largest step {max(steps)})")


def main():
    example = sys.argv[1]
    picture = Picture(sys.argv[2])
    earlier = Picture(sys.argv[3]) if len(sys.argv) > 3 else None
    print(f"{example}: {picture.width}x{picture.height}")
    if example == "triangle":
        check_triangle(picture, earlier)
    elif example == "spinning_cubes":
        check_cube(picture, earlier, spins=True)
    elif example == "textured_cube":
        check_textured_cube(picture, earlier)
    elif example == "particles":
        check_particles(picture, earlier)
    elif example == "skybox":
        check_skybox(picture, earlier)
    else:
        raise SystemExit(f"no checks for {example}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
