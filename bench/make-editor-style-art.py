#!/usr/bin/env python3
"""Writes art in the forms that real collections hold and that the SAUCE and colour rules must
draw right, into the folder given: bright backgrounds written attributes first (ESC[0;5;1;47;34m,
as art editors write them), SAUCE records with and without comment blocks that no end-of-file
mark precedes, and the glyph \u25cb stored as byte 9 in full rows that rely on the wrap (its SAUCE
record gives the rows: drawn right, the picture is as tall; ansilove moves 8 columns on byte 9, so
it disagrees with that one). Used with bench/cells-vs-ansilove:

    bench/make-editor-style-art.py /tmp/cases && bench/cells-vs-ansilove /tmp/cases/*.ans"""

import os
import sys


def sgr(*codes):
    return b"\x1b[" + b";".join(str(c).encode() for c in codes) + b"m"


def sauce(art_size, comments=(), width=80, rows=0):
    block = b"COMNT" + b"".join(c.ljust(64)[:64] for c in comments) if comments else b""
    record = bytearray(b" " * 128)
    record[0:7] = b"SAUCE00"
    record[7:42] = b"editor style".ljust(35)
    record[42:62] = b"Matt\xfd".ljust(20)
    record[82:90] = b"19960101"
    record[90:104] = bytes(14)
    record[90:94] = art_size.to_bytes(4, "little")
    record[94], record[95] = 1, 1
    record[96:98] = width.to_bytes(2, "little")
    record[98:100] = rows.to_bytes(2, "little")
    record[104] = len(comments)
    record[105] = 1
    return block + bytes(record)


def bright_backgrounds():
    rows = b""
    for row in range(20):
        line = b""
        for col in range(15):
            fg, bg = (row + col) % 8, col % 8
            line += sgr(0, 5, 1, 40 + bg, 30 + fg) + b"\xdc\xdf\xb1\xb0\xdb"
        rows += line + sgr(0) + b"\r\n"
    return rows


def circles(rows=30):
    art = b""
    for row in range(rows):
        for col in range(80 if row < rows - 1 else 79):  # a last full row would wrap to one more
            art += sgr(0, 30 + (row + col) % 8) if col % 10 == 0 else b""
            art += b"\t" if (row * 7 + col) % 13 == 0 else bytes([0xB0 + col % 3])
    return art


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    art = bright_backgrounds()
    plain = b"plain text\r\n" * 10
    pieces = {
        "blink-then-background.ans": art + b"\x1a" + sauce(len(art)),
        "record-without-eof.ans": art + sauce(len(art)),
        "comments-without-eof.ans": art + sauce(len(art), [b"first", b"\xb0\xb1\xb2 second"]),
        "plain-record-without-eof.ans": plain + sauce(len(plain), [b"a comment"]),
    }
    circled = circles()
    pieces["circles-as-byte-9.ans"] = circled + b"\x1a" + sauce(len(circled), rows=30)
    for name, data in pieces.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
