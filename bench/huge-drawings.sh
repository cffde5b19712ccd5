#!/usr/bin/env bash
# The tallest legal art (160 × 5000) drawn by the renderer at the given sizes (default: every size
# from 6 to 100): for each, drawn or refused, the time and the peak memory, against the bitmap's
# own bytes. Usage: bench/huge-drawings.sh [SIZE...]
set -euo pipefail
cd "$(dirname "$0")/.."
renderer=${RENDERER:-build/bin/quillomarde-render}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/make-tall-art.py "$work" 1
: >"$work/settings.ini"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || mapfile -t sizes < <(seq 6 100)
printf '%5s %-9s %8s %10s %10s %s\n' size result seconds peak_MiB bitmap_MiB detail
for size in "${sizes[@]}"; do
  set +e
  /usr/bin/time -f '%e %M' -o "$work/time" "$renderer" --settings "$work/settings.ini" \
    --size "$size" -o "$work/out.png" "$work/tall1.ans" 2>"$work/err"
  status=$?
  set -e
  read -r seconds peak_kb < <(tail -n 1 "$work/time")
  if [ "$status" -eq 0 ]; then
    read -r w h <<<"$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$work/out.png")"
    printf '%5s %-9s %8s %10d %10d %dx%d\n' "$size" drawn "$seconds" $((peak_kb / 1024)) \
      $((w * h * 4 / 1048576)) "$w" "$h"
  else
    printf '%5s %-9s %8s %10d %10s %s\n' "$size" refused "$seconds" $((peak_kb / 1024)) - \
      "$(tail -n 1 "$work/err" | sed 's/.*: //')"
  fi
  rm -f "$work/out.png"
done
