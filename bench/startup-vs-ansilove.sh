#!/usr/bin/env bash
# Start-up cost: one 80 × 25 file through quillomarde-render -o against ansilove on the same file,
# in one hyperfine run (each a fresh process, no shell between). The renderer is run at its
# default size and at --size 12, where its cells are ansilove's 8 × 16 pixels; an empty settings
# file gives every other default. A warm-up pass fills the file and font caches first.
# Usage: bench/startup-vs-ansilove.sh [RENDERER [FILE]]
#   RENDERER defaults to build/bin/quillomarde-render; FILE to ansilove's own 80 × 25 example.
#   RUNS (default 100) runs of each; other hyperfine options can follow in HYPERFINE_OPTS.
set -euo pipefail
cd "$(dirname "$0")/.."
renderer=$(realpath "${1:-build/bin/quillomarde-render}")
file=$(realpath "${2:-/usr/share/doc/ansilove/examples/burps/bs-ansilove.ans}")
command -v hyperfine >/dev/null || { echo "hyperfine is missing: scripts/install-deps" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/settings.ini"
# shellcheck disable=SC2086 # HYPERFINE_OPTS is a list of options
hyperfine -N --warmup 10 --runs "${RUNS:-100}" --export-json "$work/times.json" ${HYPERFINE_OPTS:-} \
  -n "quillomarde-render" "$renderer --settings $work/settings.ini -o $work/ours.png $file" \
  -n "quillomarde-render --size 12" \
  "$renderer --settings $work/settings.ini --size 12 -o $work/ours12.png $file" \
  -n "ansilove" "ansilove -q -o $work/theirs.png $file"
echo "Medians:"
python3 - "$work/times.json" <<'PY'
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print(f'  {result["median"] * 1000:6.1f} ms  {result["command"]}')
PY
