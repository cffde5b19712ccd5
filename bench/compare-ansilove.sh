#!/usr/bin/env bash
# quillomarde-render against ansilove on the same files, both at 8 × 16 pixel cells
# (--size 12 with the default font): ansilove's five example files plus generated pieces of the
# largest legal size. One quillomarde-render process draws the whole set; ansilove runs once per
# file, as each tool is used for a batch. Then each large file alone, and peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
renderer=${RENDERER:-build/bin/quillomarde-render}
tall=${TALL:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/ours" "$work/theirs"
python3 bench/make-tall-art.py "$work/in" "$tall"
cp /usr/share/doc/ansilove/examples/*/*.ans "$work/in/"
files=("$work"/in/*.ans)
settings="$work/settings.ini"
: >"$settings"

now() { date +%s.%N; }
seconds() { echo "$2 - $1" | bc -l; }

start=$(now)
"$renderer" --settings "$settings" --size 12 -d "$work/ours" "${files[@]}"
ours=$(seconds "$start" "$(now)")
start=$(now)
for f in "${files[@]}"; do ansilove -q -S -o "$work/theirs/$(basename "$f").png" "$f" >/dev/null; done
theirs=$(seconds "$start" "$(now)")
n=${#files[@]}
printf 'batch of %d files: quillomarde-render %.2f s (%.1f files/s), ansilove %.2f s (%.1f files/s), ratio %.1fx\n' \
  "$n" "$ours" "$(echo "$n / $ours" | bc -l)" "$theirs" "$(echo "$n / $theirs" | bc -l)" \
  "$(echo "$theirs / $ours" | bc -l)"

for f in "$work"/in/tall*.ans; do
  start=$(now); "$renderer" --settings "$settings" --size 12 -o "$work/one.png" "$f"; a=$(seconds "$start" "$(now)")
  start=$(now); ansilove -q -S -o "$work/one-al.png" "$f" >/dev/null; b=$(seconds "$start" "$(now)")
  printf '%s alone: quillomarde-render %.2f s, ansilove %.2f s\n' "$(basename "$f")" "$a" "$b"
done

for size in 12 18; do
  peak=$(/usr/bin/time -f %M "$renderer" --settings "$settings" --size "$size" -o "$work/one.png" \
    "$work/in/tall1.ans" 2>&1 >/dev/null | tail -n 1)
  dims=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$work/one.png")
  read -r w h <<<"$dims"
  bitmap=$((w * h * 4 / 1024))
  printf 'peak memory at size %s: %d KiB for a %dx%d bitmap of %d KiB (%.2fx)\n' \
    "$size" "$peak" "$w" "$h" "$bitmap" "$(echo "$peak / $bitmap" | bc -l)"
done
