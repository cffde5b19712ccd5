#!/usr/bin/env bash
# quillomarde-render -r over a tree of art packs against -d on the same files unpacked: files per
# second each way. 500 pieces (the examples and generated art, about 6 KB each) in 20 ZIP packs
# of 25.
# Usage: bench/packs-vs-folders.sh [RENDERER]   (default build/bin/quillomarde-render)
set -euo pipefail
cd "$(dirname "$0")/.."
renderer=${1:-build/bin/quillomarde-render}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files" "$work/packs"
python3 - "$work" <<'PY'
import os, random, sys, zipfile
work = sys.argv[1]
rnd = random.Random(1)
examples = [open(os.path.join("examples", f), "rb").read() for f in sorted(os.listdir("examples"))]
for n in range(500):
    if n % 5 == 0:
        data = examples[n // 5 % len(examples)]
    else:
        data = b"".join(b"\x1b[%d;%dm" % (30 + rnd.randrange(8), 40 + rnd.randrange(8)) +
                        bytes([rnd.choice(b"\xb0\xb1\xb2\xdb")]) * rnd.randrange(1, 8)
                        for _ in range(700)) + b"\r\n"
    name = "piece%03d.ans" % n
    open(os.path.join(work, "files", name), "wb").write(data)
    with zipfile.ZipFile(os.path.join(work, "packs", "pack%02d.zip" % (n // 25)), "a",
                         zipfile.ZIP_DEFLATED) as pack:
        pack.writestr("art/" + name, data)
PY
time_of() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); echo "$end - $start" | bc; }
folder=$(time_of "$renderer" --size 12 -d "$work/out-d" "$work"/files/*.ans)
packs=$(time_of "$renderer" --size 12 -r -d "$work/out-r" "$work/packs")
written_d=$(find "$work/out-d" -name '*.png' | wc -l)
written_r=$(find "$work/out-r" -name '*.png' | wc -l)
printf -- '-d over %d files: %.2f s, %.0f files/s\n' "$written_d" "$folder" "$(echo "$written_d / $folder" | bc -l)"
printf -- '-r over 20 packs: %d files, %.2f s, %.0f files/s\n' "$written_r" "$packs" "$(echo "$written_r / $packs" | bc -l)"
