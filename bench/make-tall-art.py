#!/usr/bin/env python3
"""Writes COUNT generated pieces of the largest legal size (160 columns by 5000 rows, or COLUMNS by
ROWS) into FOLDER: shades and blocks with a colour change every one to six cells, an end-of-file
mark and a SAUCE record giving the width. With --truecolour every cell has 24-bit colours
(PabloDraw's ESC[1;R;G;Bt and ESC[0;R;G;Bt).
Usage: make-tall-art.py [--truecolour] FOLDER COUNT [COLUMNS ROWS]"""
import random
import sys


def colours(rng, truecolour):
    if truecolour:
        return b"".join(b"\x1b[%d;%d;%d;%dt" % (which, rng.randrange(256), rng.randrange(256),
                                                rng.randrange(256)) for which in (1, 0))
    return b"\x1b[%d;%d;%dm" % (rng.randrange(2), 30 + rng.randrange(8), 40 + rng.randrange(8))


def tall_art(seed, columns=160, rows=5000, truecolour=False):
    rng = random.Random(seed)
    out = bytearray()
    for _ in range(rows):
        column = 0
        while column < columns:
            out += colours(rng, truecolour)
            for _ in range(1 + rng.randrange(6)):
                if column == columns:
                    break
                out.append(0xB0 + rng.randrange(48))
                column += 1
        out += b"\r\n"
    record = bytearray(b" " * 128)
    record[0:7] = b"SAUCE00"
    record[90:94] = len(out).to_bytes(4, "little")
    record[94:96] = bytes([1, 1])  # character file, ANSI
    record[96:98] = columns.to_bytes(2, "little")
    record[98:100] = rows.to_bytes(2, "little")
    record[100:106] = bytes(6)
    return bytes(out) + b"\x1a" + bytes(record)


def main():
    args = sys.argv[1:]
    truecolour = "--truecolour" in args
    args = [a for a in args if a != "--truecolour"]
    folder, count = args[0], int(args[1])
    shape = [int(a) for a in args[2:4]] or [160, 5000]
    for n in range(count):
        with open(f"{folder}/tall{n + 1}.ans", "wb") as f:
            f.write(tall_art(n + 1, *shape, truecolour=truecolour))


if __name__ == "__main__":
    main()
