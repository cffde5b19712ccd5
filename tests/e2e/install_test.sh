#!/usr/bin/env bash
# Installing into a staging folder (DESTDIR) under a prefix puts the programs, the desktop entry,
# the icon, the MIME type and the manual pages in their standard places, and they are valid.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /opt/quillomarde >/dev/null
root="$stage/opt/quillomarde"
for f in bin/quillomarde bin/quillomarde-render bin/quillomarde-library share/applications/quillomarde.desktop \
  share/icons/hicolor/scalable/apps/quillomarde.svg share/mime/packages/quillomarde.xml \
  share/man/man1/quillomarde.1.gz share/man/man1/quillomarde-render.1.gz \
  share/man/man1/quillomarde-library.1.gz share/doc/quillomarde/copyright share/doc/quillomarde/changelog.gz \
  share/thumbnailers/quillomarde.thumbnailer; do
  [ -e "$root/$f" ] || { echo "missing after install: $f"; exit 1; }
done
desktop-file-validate "$root/share/applications/quillomarde.desktop"
update-mime-database "$root/share/mime"
grep -q 'text/x-ansi-art' "$root/share/mime/globs2"
grep -q '\*\.NFO' "$root/share/mime/globs2"
grep -q 'application/x-xbin:\*\.xb' "$root/share/mime/globs2"
grep -q 'application/x-xbin' "$root/share/mime/magic"
if command -v man >/dev/null; then man -l "$root/share/man/man1/quillomarde-render.1.gz" >/dev/null; fi
"$root/bin/quillomarde-render" --version | grep -q '^quillomarde-render 0.5$'
# Installed, the programs keep settings in the user's folder: the renderer reads a palette there.
art=$(dirname "$0")/sample.ans
export XDG_CONFIG_HOME="$stage/config"
if "$root/bin/quillomarde-render" --palette Amber -o "$stage/a.png" "$art" 2>/dev/null; then
  echo "a palette of a settings file that does not exist was found"; exit 1
fi
mkdir -p "$XDG_CONFIG_HOME/quillomarde"
printf '[Amber]\n07=255,176,0\n' >"$XDG_CONFIG_HOME/quillomarde/settings.ini"
"$root/bin/quillomarde-render" --palette Amber -o "$stage/a.png" "$art"
# The library tool keeps its database in the user's data folder, and sqlite3 reads it as it is.
export XDG_DATA_HOME="$stage/data"
mkdir -p "$stage/art"
cp "$art" "$stage/art/"
"$root/bin/quillomarde-library" add "$stage/art" >/dev/null
"$root/bin/quillomarde-library" search "$(basename "$art" .ans)" | grep -q "^$stage/art/"
[ "$(sqlite3 "$XDG_DATA_HOME/quillomarde/library.sqlite" 'SELECT count(*) FROM pieces')" = 1 ]
[ "$(sqlite3 "$XDG_DATA_HOME/quillomarde/library.sqlite" 'PRAGMA integrity_check')" = ok ]
echo "3 passed, 0 failed: installed under a prefix in a staging folder; settings in the user's folder; the library in the user's data folder"
