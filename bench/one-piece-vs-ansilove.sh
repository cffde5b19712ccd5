#!/usr/bin/env bash
# One piece a process, as file managers make thumbnails and scripts draw files, against ansilove on
# the same files, each figure from one hyperfine run (fresh processes, no shell between):
#   warm      one 80 × 25 piece to a PNG, the renderer's cache on disk filled by a first run;
#   cold      the same with the cache removed before every run;
#   thumbnail the thumbnailer's Exec line (desktop/quillomarde.thumbnailer) at 128 pixels, warm;
#   batch     -d over 120 pieces of real size in one process, against ansilove run once per file,
#             both at 8 × 16 pixel cells (--size 12 with the default font); warm (the cache
#             filled by a first run) and cold.
# The renderer draws in its defaults (an empty configuration folder); its cache is a folder of its
# own. With a second renderer (the build before a change), it is timed beside the first, and the
# pictures of both are compared byte for byte.
# Usage: bench/one-piece-vs-ansilove.sh [RENDERER [BASELINE-RENDERER]]
#   RENDERER defaults to build/bin/quillomarde-render; FILE (the 80 × 25 piece) to ansilove's own
#   example; RUNS (default 50) runs of each.
set -euo pipefail
cd "$(dirname "$0")/.."
renderer=$(realpath "${1:-build/bin/quillomarde-render}")
baseline=${2:+$(realpath "$2")}
file=$(realpath "${FILE:-/usr/share/doc/ansilove/examples/burps/bs-ansilove.ans}")
runs=${RUNS:-50}
command -v hyperfine >/dev/null || { echo "hyperfine is missing: apt-get install hyperfine" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/cache" "$work/pieces" "$work/ours" "$work/theirs"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

medians() {
  python3 - "$1" <<'PY'
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print(f'  {result["median"] * 1000:8.1f} ms  (mean {result["mean"] * 1000:.1f} ± {result["stddev"] * 1000:.1f})  {result["command"]}')
PY
}

# hyperfine NAME [hyperfine options and commands]: runs it, then prints the medians.
bench() {
  local name=$1
  shift
  echo "== $name"
  hyperfine -N --style none --export-json "$work/$name.json" "$@" >/dev/null
  medians "$work/$name.json"
}


one=(-n "quillomarde-render -o" "$renderer -o $work/ours.png $file"
  -n "quillomarde-render --size 12 -o" "$renderer --size 12 -o $work/ours12.png $file")
[ -n "$baseline" ] && one+=(-n "baseline -o" "$baseline -o $work/base.png $file")
one+=(-n "ansilove -i" "ansilove -q -i -o $work/theirs.png $file")
bench warm --warmup 5 --runs "$runs" "${one[@]}"
bench cold --prepare "rm -rf $work/cache" --runs "$runs" "${one[@]}"

exec_line=$(sed -n 's/^Exec=//p' "$(dirname "$renderer")/../desktop/quillomarde.thumbnailer")
thumbnail=${exec_line/quillomarde-render/$renderer}
thumbnail=${thumbnail/\%s/128}
thumbnail=${thumbnail/\%o/$work/thumb.png}
thumbnail=${thumbnail/\%u/file:\/\/$file}
thumbs=(-n "thumbnailer (128)" "$thumbnail")
[ -n "$baseline" ] && thumbs+=(-n "baseline thumbnailer (128)" "${thumbnail/$renderer/$baseline}")
thumbs+=(-n "ansilove -i" "ansilove -q -i -o $work/theirs.png $file")
bench thumbnail --warmup 5 --runs "$runs" "${thumbs[@]}"

# 120 pieces of real size: art of about 16 kB each, as collections hold it.
python3 bench/make-collection.py "$work/packs" --packs 3 --per-pack 40 --art-bytes 16000 >/dev/null
python3 - "$work/packs" "$work/pieces" <<'PY'
import pathlib, sys, zipfile
for pack in sorted(pathlib.Path(sys.argv[1]).rglob("*.zip")):
    with zipfile.ZipFile(pack) as z:
        for name in z.namelist():
            if name.lower().endswith(".ans"):
                (pathlib.Path(sys.argv[2]) / f"{pack.stem}-{name}").write_bytes(z.read(name))
PY
pieces=("$work"/pieces/*.ans)
loop="for f in $work/pieces/*.ans; do ansilove -q -i -o $work/theirs/\${f##*/}.png \$f; done"
batch=(-n "quillomarde-render -d (${#pieces[@]} pieces)" "$renderer --size 12 -d $work/ours ${pieces[*]}")
[ -n "$baseline" ] && batch+=(-n "baseline -d" "$baseline --size 12 -d $work/ours ${pieces[*]}")
echo "== batch"
hyperfine --style none --warmup 1 --runs "${BATCH_RUNS:-5}" --export-json "$work/batch.json" \
  "${batch[@]}" -n "ansilove -i once per file" "bash -c '$loop'" >/dev/null
medians "$work/batch.json"
# The same with the cache removed before every run: the full renderer draws every piece.
cold_batch=(-n "quillomarde-render -d, cold cache" "$renderer --size 12 -d $work/ours ${pieces[*]}")
[ -n "$baseline" ] && cold_batch+=(-n "baseline -d, cold cache" "$baseline --size 12 -d $work/ours ${pieces[*]}")
hyperfine --style none --prepare "rm -rf $work/cache" --runs "${BATCH_RUNS:-5}" \
  --export-json "$work/batch-cold.json" "${cold_batch[@]}" >/dev/null
medians "$work/batch-cold.json"
python3 - "$work/batch.json" "$work/batch-cold.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
theirs = results[-1]["median"]
for result in results[:-1] + json.load(open(sys.argv[2]))["results"]:
    print(f'  {theirs / result["median"]:8.2f} x  as fast as ansilove once per file: {result["command"]}')
PY

if [ -n "$baseline" ]; then
  echo "== the same pictures as the baseline"
  for args in "-o" "--size 12 -o" "--font DejaVu\ Sans --size 14 -o" "--thumbnail 128 -o" "--thumbnail 256 -o"; do
    for run in cold warm; do
      [ $run = cold ] && rm -rf "$work/cache"
      eval "\"$renderer\" $args \"$work/ours.png\" \"$file\""
      eval "\"$baseline\" $args \"$work/base.png\" \"$file\""
      cmp -s "$work/ours.png" "$work/base.png" && same=same || same=DIFFERENT
      echo "  $args ($run): $same"
    done
  done
fi
