#!/usr/bin/env bash
# The Debian package, built into a temporary folder (nothing is installed): everything "make
# install" installs is in it under /usr and nothing outside; its Depends line names the Qt
# libraries the programs link and what they load at run time; its AppStream metainfo validates and
# launches the desktop entry; and the package, the metainfo, the manual pages and the renderer all
# give the project's version.
# Usage: package_test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1
version=$2
app_id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb, got: ${debs[*]}"; exit 1; }
deb=${debs[0]}

# Control fields.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 fonts-pc fonts-pc-extra fonts-amiga \
  qt6-image-formats-plugins fontconfig; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends does not name $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = quillomarde ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Section)" = graphics ] || fail "Section: $(dpkg-deb -f "$deb" Section)"
dpkg-deb -I "$deb" >/dev/null || fail "dpkg-deb -I cannot read the package"

# Contents: every installed file, and nothing outside /usr.
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
metainfo=usr/share/metainfo/$app_id.metainfo.xml
for f in usr/bin/quillomarde usr/bin/quillomarde-render usr/share/applications/quillomarde.desktop \
  usr/share/icons/hicolor/scalable/apps/quillomarde.svg usr/share/mime/packages/quillomarde.xml \
  usr/share/man/man1/quillomarde.1 usr/share/man/man1/quillomarde-render.1 "$metainfo"; do
  grep -qx "\./$f" <<<"$contents" || fail "not in the package: $f"
done
outside=$(grep -Ev '^\./(usr/.*)?$' <<<"$contents" || true)
[ -z "$outside" ] || fail "outside /usr: $outside"

# The files themselves.
root=$work/root
dpkg-deb -x "$deb" "$root"
appstreamcli validate --no-net --strict "$root/$metainfo" >"$work/validate.log" 2>&1 ||
  { cat "$work/validate.log"; fail "appstreamcli rejects the metainfo"; }
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$root/$metainfo")
[ -n "$launchable" ] && [ -f "$root/usr/share/applications/$launchable" ] ||
  fail "the metainfo launches \"$launchable\", which the package does not hold"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"/>" "$root/$metainfo" ||
  fail "the metainfo's release is not $version"
for page in quillomarde quillomarde-render; do
  grep -q "^\.TH [A-Z-]* 1 \"[A-Z][a-z]* [0-9]\{4\}\" \"Quillomarde $version\"" \
    "$root/usr/share/man/man1/$page.1" || fail "$page.1 does not carry version $version"
done
shown=$("$root/usr/bin/quillomarde-render" --version)
[ "$shown" = "quillomarde-render $version" ] || fail "quillomarde-render --version says \"$shown\""

[ "$failed" -eq 0 ] || exit 1
echo "1 passed, 0 failed: the Debian package's fields, files, metainfo and version"
