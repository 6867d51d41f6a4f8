#!/usr/bin/env python3
"""Writes the small pictures that tests/support/test_resources.rc puts into
every test program: the icon TESTICON (16x16 and 32x32, 32 bits per pixel)
and test_picture.bmp (64x32, 24 bits per pixel). Their pixels follow the
formulas below, which the tests check. Run it from anywhere; it writes next
to itself.

The icon is written as its raw resources, the two images (test_icon16.dib,
test_icon32.dib: RT_ICON 901 and 902) and the group directory that names
them (test_icon.grp: RT_GROUP_ICON). windres numbers the images of an ICON
statement from 1 in every .rc file, so an ICON here would collide with the
images of resources/ommo.rc, which is linked into the same programs.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def picture_pixel(x, y):
    """(r, g, b) of the test picture at (x, y), y from the top."""
    return (x * 4, y * 8, 0x55)


def icon_pixel(size, x, y):
    """(r, g, b) of the icon image of that size: red left half, blue right."""
    return (0xFF, 0, 0) if x < size // 2 else (0, 0, 0xFF)


def bmp_24(width, height, pixel):
    row_bytes = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(row_bytes - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return header + info + data


def icon_image(size):
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b = icon_pixel(size, x, y)
            xor += bytes((b, g, r, 0xFF))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # all opaque
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + mask


ICON_IDS = {16: 901, 32: 902}


def icon_group(sizes, images):
    out = struct.pack("<HHH", 0, 1, len(sizes))
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHIH", s % 256, s % 256, 0, 0, 1, 32, len(img), ICON_IDS[s])
    return out


def main():
    with open(os.path.join(HERE, "test_picture.bmp"), "wb") as f:
        f.write(bmp_24(64, 32, picture_pixel))
    sizes = [16, 32]
    images = [icon_image(s) for s in sizes]
    for s, img in zip(sizes, images):
        with open(os.path.join(HERE, "test_icon%d.dib" % s), "wb") as f:
            f.write(img)
    with open(os.path.join(HERE, "test_icon.grp"), "wb") as f:
        f.write(icon_group(sizes, images))


if __name__ == "__main__":
    main()
