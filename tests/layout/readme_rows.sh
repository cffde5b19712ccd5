#!/usr/bin/env bash
# Every folder of the sources has a row in the README's layout table, so that a newcomer finds it
# there: a folder that holds C or C++ sources (those under tests/, bench/ and fuzz/ are covered by
# their folder's row) must be named, as `folder/`, in the first cell of a row.
#
#   tests/layout/readme_rows.sh SOURCE_DIR
set -euo pipefail
cd "$1"
rows=$(awk '/^## Layout/{on=1; next} on && /^## /{exit} on && /^\| /' README.md | cut -d'|' -f2)
missing=0
while IFS= read -r folder; do
  case "$folder" in tests/*|bench/*|fuzz/*) folder=${folder%%/*} ;; esac
  if ! grep -qF "\`$folder/\`" <<<"$rows"; then
    echo "README.md: the layout table has no row for $folder/"
    missing=1
  fi
done < <(find . \( -path ./.git -o -path './build*' \) -prune -o \
           -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -printf '%h\n' |
         sed 's|^\./||' | sort -u)
exit $missing
