#!/usr/bin/env python3
"""Writes ANSI art in 24-bit colour as today's editors write it, into the folder given, for the
cell comparison with ansilove (which reads PabloDraw's form):

    bench/make-truecolour-art.py /tmp/tc && bench/cells-vs-ansilove --exact /tmp/tc/*.ans

Each cell's colours are set with PabloDraw's ESC[1;R;G;Bt (foreground) and ESC[0;R;G;Bt
(background), most after the nearest of the 16 colours in SGR, as a fallback for viewers that do
not read them. The pictures: half-block gradients, random cells, runs of palette and 24-bit cells,
a 160-column piece with its SAUCE record, frames drawn one after another on a cleared screen, and
cells written as an editor writes them: only the SGR codes that change its 16-colour attribute, so
that an ESC[1m or ESC[5m alone after a 24-bit colour asks for the bright palette colour."""

import os
import random
import sys

VGA = [(0, 0, 0), (170, 0, 0), (0, 170, 0), (170, 85, 0), (0, 0, 170), (170, 0, 170),
       (0, 170, 170), (170, 170, 170)]  # SGR order: 30 + index


def sgr(*codes):
    return b"\x1b[" + b";".join(str(c).encode() for c in codes) + b"m"


def pablo(which, rgb):
    return b"\x1b[%d;%d;%d;%dt" % (which, *rgb)


def fallback(rgb):
    index = min(range(8), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, VGA[i])))
    return index


def cell(fg, bg, ch, with_fallback=True):
    out = b""
    if with_fallback:
        out += sgr(0, 30 + fallback(fg), 40 + fallback(bg))
    return out + pablo(1, fg) + pablo(0, bg) + bytes([ch])


def sauce(size, width):
    record = bytearray(b" " * 128)
    record[0:7] = b"SAUCE00"
    record[82:90] = b"20261216"
    record[90:94] = size.to_bytes(4, "little")
    record[94], record[95] = 1, 1
    record[96:98] = width.to_bytes(2, "little")
    record[98:104] = b"\0" * 6
    record[104], record[105] = 0, 1  # no comments; iCE colours
    return b"\x1a" + bytes(record)


def gradient(rows=25, columns=80):
    art = b""
    for row in range(rows):
        for col in range(columns):
            top = (col * 255 // (columns - 1), (2 * row) * 255 // (2 * rows), 128)
            bottom = (col * 255 // (columns - 1), (2 * row + 1) * 255 // (2 * rows), 200)
            art += cell(top, bottom, 0xDF)
        art += sgr(0) + b"\r\n"
    return art


def random_cells(rng, rows=25, columns=80, wide=False):
    art = b""
    glyphs = [0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xFE] + list(range(0x41, 0x5B))
    for row in range(rows):
        for col in range(columns):
            fg = tuple(rng.randrange(256) for _ in range(3))
            bg = tuple(rng.randrange(256) for _ in range(3))
            art += cell(fg, bg, rng.choice(glyphs), with_fallback=rng.random() < 0.7)
        if not wide:
            art += sgr(0) + b"\r\n"
    return art


def runs(rng, rows=25, columns=80):
    art = b""
    for row in range(rows):
        col = 0
        while col < columns:
            n = min(rng.randrange(1, 9), columns - col)
            if rng.random() < 0.5:
                art += sgr(0, rng.randrange(0, 2), 30 + rng.randrange(8), 40 + rng.randrange(8))
            else:
                art += sgr(0) + pablo(1, tuple(rng.randrange(256) for _ in range(3)))
                if rng.random() < 0.6:
                    art += pablo(0, tuple(rng.randrange(256) for _ in range(3)))
            art += bytes(rng.choice([0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0x2E, 0x6F]) for _ in range(n))
            col += n
        art += b"\r\n"
    return art


def frames(rng):
    art = b""
    for frame in range(5):
        art += sgr(0) + b"\x1b[2J\x1b[1;1H"
        for row in range(12):
            for col in range(40):
                shade = (frame * 50 + col * 5) % 256
                art += cell((shade, 255 - shade, row * 20), (row * 10, shade // 2, 60), 0xB1 + frame % 2)
            art += sgr(0) + b"\r\n"
    return art


def editor_cells(rng, rows=25, columns=80):
    """Each cell in palette colours or in 24-bit ones after their 16-colour stand-in, the SGR
    written as the change from the attribute before (ESC[0m first when bold or blink goes)."""
    art = b""
    state = None
    for row in range(rows):
        for col in range(columns):
            bold, blink = rng.random() < 0.4, rng.random() < 0.3
            fg, bg = rng.randrange(8), rng.randrange(8)
            if state is None or (state[0] and not bold) or (state[1] and not blink):
                art += sgr(0)
                state = (False, False, 7, 0, False, False)
            was_bold, was_blink, was_fg, was_bg, fg_t, bg_t = state
            codes = []
            if bold and not was_bold:
                codes.append(1)
                fg_t = False
            if blink and not was_blink:
                codes.append(5)
                bg_t = False
            if fg != was_fg or fg_t:
                codes.append(30 + fg)
                fg_t = False
            if bg != was_bg or bg_t:
                codes.append(40 + bg)
                bg_t = False
            if codes:
                art += sgr(*codes)
            if rng.random() < 0.3:
                art += pablo(1, tuple(rng.randrange(256) for _ in range(3)))
                fg_t = True
            if rng.random() < 0.3:
                art += pablo(0, tuple(rng.randrange(256) for _ in range(3)))
                bg_t = True
            state = (bold, blink, fg, bg, fg_t, bg_t)
            art += bytes([rng.choice([0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 0x41, 0x6F])])
        art += b"\r\n"
    return art


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(2026)
    pieces = {
        "tc-gradient.ans": gradient(),
        "tc-random.ans": random_cells(rng),
        "tc-runs.ans": runs(rng),
        "tc-frames.ans": frames(rng),
        "tc-editor.ans": editor_cells(rng),
    }
    wide = random_cells(rng, rows=30, columns=160, wide=True)
    pieces["tc-wide-160.ans"] = wide + sauce(len(wide), 160)
    for name, art in pieces.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(art)


if __name__ == "__main__":
    main()
