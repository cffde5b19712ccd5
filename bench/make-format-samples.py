#!/usr/bin/env python3
"""Writes one generated picture of each format the viewer reads besides ANSI into the folder
given, for comparisons with other renderers (bench/cells-vs-ansilove):

    bench/make-format-samples.py /tmp/fmt && bench/cells-vs-ansilove /tmp/fmt/*

Every picture is 80 columns of shades, blocks and letters in changing colours; the XBin, Artworx
and iCE Draw ones carry their own palette, and one XBin its own font."""

import os
import random
import sys

COLUMNS, ROWS = 80, 25


def word(n):
    return n.to_bytes(2, "little")


def pairs(seed):
    rnd = random.Random(seed)
    out = bytearray()
    attr = 7
    for cell in range(COLUMNS * ROWS):
        if rnd.random() < 0.3:
            attr = rnd.randrange(256)
        out += bytes([rnd.choice(b"\xb0\xb1\xb2\xdb\xdc\xdfAQ#"), attr])
    return bytes(out)


def palette6(seed):
    rnd = random.Random(seed)
    return bytes(rnd.randrange(64) for _ in range(48))


def font(seed):
    rnd = random.Random(seed)
    return bytes(rnd.randrange(256) for _ in range(256 * 16))


def xbin(flags, seed):
    head = b"XBIN\x1a" + word(COLUMNS) + word(ROWS) + bytes([16, flags])
    body = (palette6(seed) if flags & 1 else b"") + (font(seed) if flags & 2 else b"")
    return head + body + pairs(seed)


def artworx(seed):
    rnd = random.Random(seed)
    return b"\x01" + bytes(rnd.randrange(64) for _ in range(192)) + font(seed) + pairs(seed)


def icedraw(seed):
    head = b"\x041.4" + word(0) + word(0) + word(COLUMNS - 1) + word(ROWS - 1)
    return head + pairs(seed) + font(seed) + palette6(seed)


def tundra(seed):
    rnd = random.Random(seed)
    out = bytearray(b"\x18TUNDRA24")
    for cell in range(COLUMNS * ROWS):
        if rnd.random() < 0.3:
            out += b"\x06" + bytes([rnd.choice(b"\xb0\xb1\xb2\xdb")])
            out += bytes([0] + [rnd.randrange(256) for _ in range(3)])
            out += bytes([0] + [rnd.randrange(256) for _ in range(3)])
        else:
            out += bytes([rnd.choice(b"\xb0\xb1\xb2\xdbAQ")])
    return bytes(out)


def pcboard(seed):
    rnd = random.Random(seed)
    out = bytearray()
    for row in range(ROWS):
        for column in range(COLUMNS):
            if rnd.random() < 0.3:
                out += b"@X%X%X" % (rnd.randrange(8), rnd.randrange(16))
            out += bytes([rnd.choice(b"\xb0\xb1\xb2\xdbAQ")])
    return bytes(out)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    samples = {
        "plain.bin": pairs(1),
        "plain.xb": xbin(0x08, 2),
        "own-palette.xb": xbin(0x09, 3),
        "own-font.xb": xbin(0x0B, 4),
        "art.adf": artworx(5),
        "art.idf": icedraw(6),
        "art.tnd": tundra(7),
        "art.pcb": pcboard(8),
    }
    for name, data in samples.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
