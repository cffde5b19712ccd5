#!/usr/bin/env bash
# The viewer's thumbnail grid over a folder of 500 real-size pieces, on 2 cores: with the cache
# cold, the time to the first screen of thumbnails and to all of them; with it warm, to all of them;
# and the longest the window's event loop stood still meanwhile (goal: under 100 ms).
# The folder: 430 ANSI pieces of 80 columns and 40 to 250 rows with SAUCE records, 48 pieces of the
# other formats, 2 of the tallest legal art (160 x 5000) and 20 pictures of 1600 x 1200.
# Usage: bench/thumbnails.sh [BUILD_DIR] [--xvfb]   (default build; --xvfb: a real X server)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/bin/bench_thumbnailgrid
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/art" "$work/samples" "$work/cache"
python3 - "$work/art" <<'PY'
import random, sys
folder = sys.argv[1]
rnd = random.Random(7)
def sauce(size, rows):
    r = bytearray(b" " * 128)
    r[0:7] = b"SAUCE00"
    r[90:94] = size.to_bytes(4, "little")
    r[94:96] = bytes([1, 1])
    r[96:98] = (80).to_bytes(2, "little")
    r[98:100] = rows.to_bytes(2, "little")
    r[100:106] = bytes(6)
    return bytes(r)
for n in range(430):
    rows = rnd.randrange(40, 251)
    art = bytearray()
    for _ in range(rows):
        column = 0
        while column < 80:
            art += b"\x1b[%d;%d;%dm" % (rnd.randrange(2), 30 + rnd.randrange(8), 40 + rnd.randrange(8))
            run = min(80 - column, 1 + rnd.randrange(12))
            art += bytes(rnd.choice(b"\xb0\xb1\xb2\xdb\xdc\xdf ABCdef") for _ in range(run))
            column += run
        art += b"\r\n"
    with open(f"{folder}/piece{n:03d}.ans", "wb") as f:
        f.write(bytes(art) + b"\x1a" + sauce(len(art), rows))
PY
bench/make-format-samples.py "$work/samples" >/dev/null
for copy in 1 2 3 4 5 6; do
  for f in "$work"/samples/*; do cp "$f" "$work/art/copy$copy-$(basename "$f")"; done
done
bench/make-tall-art.py "$work/art" 2
for n in $(seq 1 20); do
  convert -size 1600x1200 "gradient:$(printf '#%02x2050-#f0c0%02x' $((n * 12)) $((n * 10)))" \
    "$work/art/$(printf 'photo%02d.jpg' "$n")"
done
echo "$(ls "$work/art" | wc -l) files in the folder"
run=(env XDG_CACHE_HOME="$work/cache" taskset -c 0,1 "$program" "$work/art")
if [ "${2:-}" = --xvfb ]; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "${run[@]}"
else
  "${run[@]}"
fi
