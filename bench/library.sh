#!/usr/bin/env bash
# The collection library on a generated collection: THOUSANDS thousand pieces (default 10) in packs
# of 50 with real-size SAUCE records, added to a new library (pieces a second), added again
# unchanged, then searched (bench_librarysearch), with the database's size.
# Usage: bench/library.sh [THOUSANDS] [BUILD_DIR]
set -euo pipefail
thousands=${1:-10}
build=${2:-build}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packs=$((thousands * 1000 / 50))
python3 "$here/make-collection.py" "$work/art" --packs "$packs" --per-pack 50
lib="$work/library.sqlite"
tool="$build/bin/quillomarde-library"
pieces=$((packs * 51)) # each pack's FILE_ID.DIZ is a piece too
for run in first unchanged; do
  start=$(date +%s.%N)
  "$tool" --library "$lib" add "$work/art"
  end=$(date +%s.%N)
  seconds=$(echo "$end - $start" | bc -l)
  if [ "$run" = first ]; then
    printf 'added %d pieces in %.2f s: %.0f pieces a second\n' "$pieces" "$seconds" \
      "$(echo "$pieces / $seconds" | bc -l)"
  else
    printf 'added again unchanged in %.2f s\n' "$seconds"
  fi
done
printf 'database: %s MB\n' "$(( $(stat -c %s "$lib") / 1000000 ))"
"$build/bin/bench_librarysearch" "$lib"
