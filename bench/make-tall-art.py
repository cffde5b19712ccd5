#!/usr/bin/env python3
"""Writes COUNT generated pieces of the largest legal size (160 columns by 5000 rows) into FOLDER:
shades and blocks with a colour change every one to six cells, an end-of-file mark and a SAUCE
record giving the width."""
import random
import sys


def tall_art(seed):
    rng = random.Random(seed)
    out = bytearray()
    for _ in range(5000):
        column = 0
        while column < 160:
            out += b"\x1b[%d;%d;%dm" % (rng.randrange(2), 30 + rng.randrange(8), 40 + rng.randrange(8))
            for _ in range(1 + rng.randrange(6)):
                if column == 160:
                    break
                out.append(0xB0 + rng.randrange(48))
                column += 1
        out += b"\r\n"
    record = bytearray(b" " * 128)
    record[0:7] = b"SAUCE00"
    record[90:94] = len(out).to_bytes(4, "little")
    record[94:96] = bytes([1, 1])  # character file, ANSI
    record[96:98] = (160).to_bytes(2, "little")
    record[98:100] = (5000).to_bytes(2, "little")
    record[100:106] = bytes(6)
    return bytes(out) + b"\x1a" + bytes(record)


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    for n in range(count):
        with open(f"{folder}/tall{n + 1}.ans", "wb") as f:
            f.write(tall_art(n + 1))


if __name__ == "__main__":
    main()
