#!/usr/bin/env python3
"""Writes an ANSI animation of about 1 MB, as BBS animations drew them: frames of 80 x 24 cells
redrawn in place (the cursor sent home, each row placed with ESC[r;1H), colours changing along every
row, a status line on row 25, and a SAUCE record marking it an ANSiMation.

    bench/make-animation.py OUT.ans [BYTES]
"""
import math
import struct
import sys

E = '\x1b['


def sauce(width):
    return (b'SAUCE00' + b'Waves'.ljust(35) + b'Quillomarde'.ljust(20) + b'bench'.ljust(20) +
            b'20261216' + struct.pack('<I', 0) + bytes([1, 2]) + struct.pack('<HHHH', width, 25, 0, 0) +
            bytes([0, 1]) + b'\0' * 22)


def frame(number):
    rows = [E + 'H']
    for row in range(24):
        line, last = E + '%d;1H' % (row + 1), None
        for col in range(80):
            value = math.sin(col / 7 + number / 5) + math.cos(row / 4 - number / 7)
            colour = int((value + 2) * 1.99) % 8
            if colour != last:
                line += E + '4%d;3%dm' % (colour, (colour + 3) % 8)
                last = colour
            line += '\xb1' if (col + row + number) % 3 else '\xdb'
        rows.append(line)
    rows.append(E + '25;1H' + E + '0;1;37mframe %d' % number)
    return ''.join(rows)


def main():
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    art, number = E + '0m' + E + '2J', 0
    while len(art) < size:
        art += frame(number)
        number += 1
    with open(sys.argv[1], 'wb') as out:
        out.write(art.encode('latin1') + b'\x1a' + sauce(80))
    print(f'{sys.argv[1]}: {number} frames, {len(art)} bytes of art')


if __name__ == '__main__':
    main()
