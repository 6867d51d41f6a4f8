#!/usr/bin/env python3
"""Draws Pravel's icon and writes it as resources/ommo.ico.

The icon is one eyeball looking to the right: a white ball with a dark
outline, a blue iris with a black pupil and a small highlight, on a
transparent background. It is rendered here from circles (4 x 4 samples per
pixel), reduced to a 256-colour palette by median cut, and stored as one
200 x 200 image of 8 bits per pixel with its AND mask (the transparent
pixels), which is the format the resource script expects:

    ICONDIR (6 bytes) + one ICONDIRENTRY (16 bytes)
    BITMAPINFOHEADER (40) + palette (256 x 4) + XOR pixels (200 x 200)
    + AND mask (200 rows of 28 bytes) = 46,664 bytes of image data

Only the Python standard library is used. The generated file is committed, so
building the program needs no Python; run this script again after changing
the drawing:

    python3 scripts/make_icon.py
"""

import math
import os
import struct

SIZE = 200
SAMPLES = 4  # per axis, per pixel

CENTRE = (100.0, 100.0)
BALL_RADIUS = 97.0
OUTLINE_WIDTH = 9.0
IRIS_CENTRE = (140.0, 100.0)
IRIS_RADIUS = 38.0
PUPIL_RADIUS = 17.0
HIGHLIGHT_CENTRE = (128.0, 86.0)
HIGHLIGHT_RADIUS = 7.5

OUTLINE = (24, 22, 30)
PUPIL = (8, 8, 12)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def sample(x, y):
    """The colour at a point, or None where the icon is transparent."""
    r = math.hypot(x - CENTRE[0], y - CENTRE[1])
    if r > BALL_RADIUS:
        return None
    if r > BALL_RADIUS - OUTLINE_WIDTH:
        return OUTLINE
    if math.hypot(x - HIGHLIGHT_CENTRE[0], y - HIGHLIGHT_CENTRE[1]) <= HIGHLIGHT_RADIUS:
        return (255, 255, 255)
    ri = math.hypot(x - IRIS_CENTRE[0], y - IRIS_CENTRE[1])
    if ri <= PUPIL_RADIUS:
        return PUPIL
    if ri <= IRIS_RADIUS:
        t = (ri - PUPIL_RADIUS) / (IRIS_RADIUS - PUPIL_RADIUS)
        if t > 0.88:  # dark rim of the iris
            return (22, 48, 96)
        return mix((70, 150, 215), (30, 84, 160), t)
    # The white of the eye, a little grey and blue towards its edge.
    t = (r / (BALL_RADIUS - OUTLINE_WIDTH)) ** 3
    return mix((255, 255, 255), (196, 204, 222), t)


def render():
    """Rows of (colour or None) pixels, top row first."""
    pixels = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = sample(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += c[i]
            if covered * 2 < SAMPLES * SAMPLES:
                row.append(None)
            else:
                row.append(tuple(int(round(v / covered)) for v in acc))
        pixels.append(row)
    return pixels


def median_cut(counts, boxes_wanted):
    """Reduces a {colour: count} histogram to at most boxes_wanted colours."""
    boxes = [sorted(counts.items())]
    while len(boxes) < boxes_wanted:
        # Split the box with the widest channel range (ties: the fuller box).
        best, best_key = None, None
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            spread = max(max(c[ch] for c, _ in box) - min(c[ch] for c, _ in box)
                         for ch in range(3))
            key = (spread, sum(n for _, n in box))
            if best_key is None or key > best_key:
                best, best_key = i, key
        if best is None:
            break
        box = boxes.pop(best)
        ch = max(range(3), key=lambda k: max(c[k] for c, _ in box) - min(c[k] for c, _ in box))
        box.sort(key=lambda item: (item[0][ch], item[0]))
        total = sum(n for _, n in box)
        run, cut = 0, 1
        for j, (_, n) in enumerate(box):
            run += n
            if run * 2 >= total:
                cut = max(1, min(len(box) - 1, j + 1))
                break
        boxes.append(box[:cut])
        boxes.append(box[cut:])
    palette = []
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(int(round(sum(c[i] * n for c, n in box) / total)) for i in range(3)))
    return palette


def nearest(palette, colour):
    best, best_d = 0, None
    for i, p in enumerate(palette):
        d = sum((p[k] - colour[k]) ** 2 for k in range(3))
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def build_ico(pixels):
    counts = {}
    for row in pixels:
        for c in row:
            if c is not None:
                counts[c] = counts.get(c, 0) + 1
    # Entry 0 is black, the colour of the transparent pixels (screen AND 1
    # XOR 0 leaves the screen as it is); the picture gets the other 255.
    palette = [(0, 0, 0)] + median_cut(counts, 255)
    palette += [(0, 0, 0)] * (256 - len(palette))
    index_of = {c: 1 + nearest(palette[1:], c) for c in counts}

    width = height = SIZE
    xor_stride = (width + 3) // 4 * 4
    and_stride = ((width + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, c in enumerate(row):
            if c is None:
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                line[x] = index_of[c]
        xor += line
        mask += bits

    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 8, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    image = header + colours + bytes(xor) + bytes(mask)
    assert len(image) == 46664, len(image)

    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 8, len(image), 6 + 16)
    return icondir + entry + image


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "resources", "ommo.ico")
    data = build_ico(render())
    with open(out, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (out, len(data)))


if __name__ == "__main__":
    main()
