#!/usr/bin/env python3
"""A collection of art packs for the library's benchmarks: PACKS ZIP files of PER_PACK ANSI pieces
each, every piece with a SAUCE record (title, author, group, date, font, letter width, comments on
some), art of about ART_BYTES bytes of colour codes, blocks and a few words, and a FILE_ID.DIZ in
every pack. The same seed makes the same collection.

  bench/make-collection.py OUTDIR [--packs 200] [--per-pack 50] [--art-bytes 16000] [--seed 1]
"""
import argparse
import os
import random
import struct
import zipfile

WORDS = ("dark light moon sun fire ice storm dragon shadow night dream lord king queen steel "
         "chrome neon cyber acid blade ghost skull rose wolf raven tiger phoenix galaxy star "
         "ocean thunder crystal mystic chaos order zero omega alpha delta vortex pixel block "
         "ansi ascii art scene demo elite board system welcome logo").split()
FONTS = ["IBM VGA", "IBM VGA50", "IBM EGA", "Amiga Topaz 1+", "Amiga MicroKnight", "IBM VGA 437", ""]
BLOCKS = bytes([0xDB, 0xB0, 0xB1, 0xB2, 0xDC, 0xDF, 0xDD, 0xDE, 0x20, 0x20, 0xFE, 0xC4, 0xCD])


def field(text, size):
    data = text.encode("cp437", "replace")[:size]
    return data + b" " * (size - len(data))


def sauce(rng, title, author, group, year, size):
    comments = [f"made for the {rng.choice(WORDS)} {rng.choice(WORDS)} pack".encode()
                for _ in range(rng.choice([0, 0, 0, 1, 2]))]
    block = b""
    if comments:
        block = b"COMNT" + b"".join(field(c.decode(), 64) for c in comments)
    date = f"{year}{rng.randint(1, 12):02d}{rng.randint(1, 28):02d}"
    font = rng.choice(FONTS).encode()
    flags = rng.choice([0, 1, 3, 5, 0x11])
    record = (b"SAUCE00" + field(title, 35) + field(author, 20) + field(group, 20) +
              date.encode() + struct.pack("<IBBHHHHBB", size, 1, 1, 80, rng.randint(25, 400),
                                          0, 0, len(comments), flags) +
              font[:22] + b"\0" * (22 - len(font[:22])))
    return b"\x1a" + block + record


def lines(rng, count):
    out = []
    for _ in range(count):
        line = bytearray()
        while len(line) < 240:
            line += f"\x1b[{rng.randint(0, 1)};{rng.randint(30, 37)};{rng.randint(40, 47)}m".encode()
            line += bytes(rng.choice(BLOCKS) for _ in range(rng.randint(2, 12)))
        out.append(bytes(line) + b"\r\n")
    return out


def art(rng, templates, size):
    body = bytearray(b"\x1b[0m")
    while len(body) < size:
        body += rng.choice(templates)
        if rng.random() < 0.1:
            body += f"\x1b[1;37m{rng.choice(WORDS)} {rng.choice(WORDS)}\x1b[0m\r\n".encode()
    return bytes(body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("outdir")
    parser.add_argument("--packs", type=int, default=200)
    parser.add_argument("--per-pack", type=int, default=50)
    parser.add_argument("--art-bytes", type=int, default=16000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    templates = lines(rng, 200)
    authors = [f"{rng.choice(WORDS).title()} {rng.choice(WORDS).title()}{i}" for i in range(400)]
    groups = [f"{rng.choice(WORDS).title()} Productions {i}" for i in range(60)]
    os.makedirs(args.outdir, exist_ok=True)
    for p in range(args.packs):
        group = rng.choice(groups)
        year = rng.randint(1990, 2005)
        name = os.path.join(args.outdir, f"{year}", f"{group.split()[0].lower()}-{p:05d}.zip")
        os.makedirs(os.path.dirname(name), exist_ok=True)
        with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as pack:
            pack.writestr("FILE_ID.DIZ", f"{group} pack {p} of {year}\r\n".encode("cp437"))
            for i in range(args.per_pack):
                author = rng.choice(authors)
                title = f"{rng.choice(WORDS)} {rng.choice(WORDS)}".title()
                body = art(rng, templates, args.art_bytes)
                piece = body + sauce(rng, title, author, group, year, len(body))
                initials = "".join(w[0] for w in author.split()).lower()
                pack.writestr(f"{initials}-{i:03d}.ans", piece)


if __name__ == "__main__":
    main()
