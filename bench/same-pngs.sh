#!/usr/bin/env bash
# Draws each file with two builds of the renderer, at several sizes in the console font and in a
# proportional one, and reports every PNG that is not byte for byte the same: a change that must
# leave existing art as it was is checked against the build before it.
#
#   bench/same-pngs.sh OLD_RENDERER NEW_RENDERER FILE...
set -euo pipefail
old=$1 new=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '[main]\n' >"$scratch/settings.ini"
compared=0 differ=0
for file in "$@"; do
  for font in "Px IBM VGA8" "DejaVu Sans"; do
    for size in 7 12 18 31; do
      args=(--settings "$scratch/settings.ini" --font "$font" --size "$size")
      "$old" "${args[@]}" -o "$scratch/old.png" "$file" >/dev/null 2>&1 || echo "not drawn" >"$scratch/old.png"
      "$new" "${args[@]}" -o "$scratch/new.png" "$file" >/dev/null 2>&1 || echo "not drawn" >"$scratch/new.png"
      compared=$((compared + 1))
      if ! cmp -s "$scratch/old.png" "$scratch/new.png"; then
        differ=$((differ + 1))
        echo "differs: $file ($font, $size)"
      fi
    done
  done
done
echo "$compared PNGs compared, $differ differ"
