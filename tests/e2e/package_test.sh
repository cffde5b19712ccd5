#!/usr/bin/env bash
# The Debian package, built into a temporary folder (nothing is installed): everything "make
# install" installs is in it under /usr and nothing outside; its Depends line names the Qt
# libraries the programs link and what they load at run time; its AppStream metainfo validates and
# launches the desktop entry; the package, the metainfo, the manual pages and the renderer all
# give the project's version; its copyright file is machine-readable and carries the licences of
# the project and of SimpleIni as LICENSE and SimpleIni's header word them; its changelog is
# CHANGELOG.md's, release for release; its files are gzipped reproducibly; and man shows every line
# of each manual page, which groff reads without a warning.
# Usage: package_test.sh BUILD_DIR VERSION APP_ID SIMPLEINI_HEADER
set -euo pipefail
build=$1
version=$2
app_id=$3
simpleini_header=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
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
doc=usr/share/doc/quillomarde
pages=()
for source in "$source_dir"/desktop/*.1.in; do
  pages+=("usr/share/man/man1/$(basename "$source" .in).gz")
done
for f in usr/bin/quillomarde usr/bin/quillomarde-render usr/bin/quillomarde-library \
  usr/share/applications/quillomarde.desktop usr/share/icons/hicolor/scalable/apps/quillomarde.svg \
  usr/share/mime/packages/quillomarde.xml "${pages[@]}" "$metainfo" "$doc/copyright" \
  "$doc/changelog.gz"; do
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
for page in "${pages[@]}"; do
  zcat "$root/$page" | grep -q "^\.TH [A-Z-]* 1 \"[A-Z][a-z]* [0-9]\{4\}\" \"Quillomarde $version\"" ||
    fail "$page does not carry version $version"
done
# Compressed as gzip -9n does: maximum compression, and neither the file's name nor its time in the
# header, so that the same file gives the same bytes.
while IFS= read -r f; do
  [ "$(od -An -tx1 -N9 "$root/$f" | tr -d ' \n')" = 1f8b08000000000002 ] ||
    fail "$f is not compressed with gzip -9n: $(od -An -tx1 -N9 "$root/$f")"
done < <(cd "$root" && find . -name '*.gz' -printf '%P\n')

# The manual pages: groff reads each without a warning, and man shows every line of its source.
# A text line is compared by its letters and digits alone, so that filling, hyphenation and the
# glyphs of punctuation do not matter; a line starting with a dot or an apostrophe that is none of
# the macros below is text, which groff would drop.
for page in "${pages[@]}"; do
  warnings=$(zcat "$root/$page" | groff -man -ww -z 2>&1) || true
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/$page" >"$work/shown" 2>"$work/man.log" ||
    { cat "$work/man.log"; fail "man -l cannot show $page"; continue; }
  python3 - "$root/$page" "$work/shown" <<'EOF' || fail "man -l does not show every line of $page"
import gzip, re, sys

def squashed(text):
    return re.sub(r"[^A-Za-z0-9]", "", text)

def plain(troff):
    troff = re.sub(r"\\[f*](\[[^]]*\]|\(..|.)|\\\(..|\\\[[^]]*\]|\\.", "", troff)
    return squashed(troff)

silent = {"TH", "PP", "LP", "P", "TP", "TQ", "RS", "RE", "br", "sp", "nf", "fi", "ad", "na", "ne",
          "in", "ti", "HP", "PD", "EX", "EE", "UE", "ME"}
spaced = {"B", "I", "SM", "SB", "SH", "SS", "IP", "UR", "MT"}
alternating = {"BR", "BI", "IB", "IR", "RB", "RI"}
source = gzip.open(sys.argv[1], "rt", encoding="utf-8").read().splitlines()
shown = open(sys.argv[2], encoding="utf-8").read()
shown = squashed(re.sub(r"\x1b\[[0-9;]*m|.\x08", "", shown))
missing = 0
for number, line in enumerate(source, 1):
    text = line
    macro = re.match(r"""[.'][ \t]*(\S*)[ \t]*(.*)""", line)
    if macro:
        name, arguments = macro.groups()
        words = [a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', arguments)]
        if name in ("", '\\"') or name.startswith('\\"') or name in silent:
            continue
        if name in spaced:
            text = " ".join(words[:1] if name == "IP" else words)
        elif name in alternating:
            text = "".join(words)
    if plain(text) not in shown:
        print(f"{sys.argv[1]}:{number}: not shown: {line}")
        missing += 1
sys.exit(1 if missing else 0)
EOF
done

# The copyright file: machine-readable (DEP-5), each Files paragraph with its copyright and a
# licence whose text is given; the project's notice and licence are those of LICENSE, and
# SimpleIni's, whose header is compiled in, those of the header.
python3 - "$root/$doc/copyright" "$source_dir/LICENSE" "$simpleini_header" <<'EOF' ||
import re, sys

def fail(message):
    sys.exit(f"{sys.argv[1]}: {message}")

def words(text):
    return " ".join(text.split())

paragraphs = []
for block in re.split(r"\n[ \t]*\n", open(sys.argv[1], encoding="utf-8").read().strip("\n")):
    fields, key = {}, None
    for line in block.split("\n"):
        if line[:1] in (" ", "\t") and key:
            fields[key] += "\n" + line[1:]
            continue
        field = re.fullmatch(r"([A-Za-z][A-Za-z-]*):[ \t]*(.*)", line)
        if not field or field.group(1).lower() in fields:
            fail(f"not a field of its own: {line!r}")
        key = field.group(1).lower()
        fields[key] = field.group(2)
    paragraphs.append(fields)
if paragraphs[0].get("format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    fail("the first paragraph does not give the DEP-5 Format")

licences = {}
for p in paragraphs[1:]:
    if "license" in p and "files" not in p:
        name, _, text = p["license"].partition("\n")
        licences[name.strip()] = text

def files_licence(p):
    if "copyright" not in p or "license" not in p:
        fail(f"Files: {p['files']} lacks Copyright or License")
    name, _, text = p["license"].partition("\n")
    text = text or licences.get(name.strip())
    if not text:
        fail(f"the licence {name} of Files: {p['files']} has no text")
    return words(re.sub(r"(?m)^\.$", "", text))

files = [p for p in paragraphs[1:] if "files" in p]
for p in files:
    files_licence(p)

def check(paragraph, what, notice_source):
    text = open(notice_source, encoding="utf-8").read()
    notice = re.search(r"Copyright \(c\) (.*)", text)
    terms = re.search(r"Permission is hereby granted.*?DEALINGS IN THE\s+SOFTWARE\.", text, re.S)
    if not notice or not terms:
        fail(f"{notice_source} has no copyright notice or no MIT licence")
    if words(paragraph["copyright"]) != words(notice.group(1)):
        fail(f"{what}: Copyright: {paragraph['copyright']!r}, {notice_source} says {notice.group(1)!r}")
    if files_licence(paragraph) != words(terms.group(0)):
        fail(f"{what}: the licence text is not that of {notice_source}")

project = [p for p in files if p["files"].split() == ["*"]]
simpleini = [p for p in files if "SimpleIni.h" in p["files"].split()]
if len(project) != 1 or len(simpleini) != 1:
    fail("there is not one Files paragraph for the project (*) and one for SimpleIni.h")
check(project[0], "the project", sys.argv[2])
check(simpleini[0], "SimpleIni", sys.argv[3])
EOF
  fail "the copyright file"

# The changelog: a Debian changelog that dpkg-parsechangelog reads without complaint, with
# CHANGELOG.md's releases, dates and items, newest first, signed by the package's maintainer.
zcat "$root/$doc/changelog.gz" >"$work/changelog"
dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 >"$work/entries" 2>"$work/parse.log" ||
  fail "dpkg-parsechangelog cannot read the changelog: $(cat "$work/parse.log")"
[ ! -s "$work/parse.log" ] || fail "dpkg-parsechangelog complains: $(cat "$work/parse.log")"
python3 - "$work/entries" "$source_dir/CHANGELOG.md" "$version" "$(dpkg-deb -f "$deb" Maintainer)" \
  "$work/changelog" <<'EOF' || fail "the changelog is not CHANGELOG.md's"
import email.utils, re, sys

entries_file, markdown_file, version, maintainer, changelog = sys.argv[1:]
entries = []
for block in re.split(r"\n\n+", open(entries_file, encoding="utf-8").read().strip()):
    fields = dict(re.findall(r"(?m)^([A-Za-z]+): ?(.*(?:\n .*)*)", block))
    entries.append(fields)
releases = []
for line in open(markdown_file, encoding="utf-8").read().splitlines():
    heading = re.fullmatch(r"## (\S+) \((\d{4}-\d\d-\d\d)\)", line)
    if heading:
        releases.append((heading.group(1), heading.group(2), []))
    elif releases and line.startswith("- "):
        releases[-1][2].append(line[2:])
    elif releases and line.startswith("  ") and releases[-1][2]:
        releases[-1][2][-1] += " " + line.strip()

def squashed(text):
    return re.sub(r"[^A-Za-z0-9]", "", text)

problems = []
if [e["Version"] for e in entries] != [r[0] for r in releases]:
    problems.append(f"releases {[e['Version'] for e in entries]}, CHANGELOG.md has {[r[0] for r in releases]}")
if not releases or releases[0][0] != version:
    problems.append(f"the newest release is not {version}")
for entry, (release, date, items) in zip(entries, releases):
    if entry["Maintainer"] != maintainer:
        problems.append(f"{release} is signed by {entry['Maintainer']}, the package's maintainer is {maintainer}")
    if email.utils.parsedate_to_datetime(entry["Date"]).date().isoformat() != date:
        problems.append(f"{release} is dated {entry['Date']}, CHANGELOG.md says {date}")
    changes = squashed(entry["Changes"])
    problems += [f"{release} lacks: {item}" for item in items if squashed(item) not in changes]
problems += [f"longer than 80 columns: {line}" for line in open(changelog, encoding="utf-8")
             if len(line.rstrip("\n")) > 80 and not line.startswith(" -- ")]
if problems:
    print("\n".join(problems))
sys.exit(1 if problems else 0)
EOF

shown=$("$root/usr/bin/quillomarde-render" --version)
[ "$shown" = "quillomarde-render $version" ] || fail "quillomarde-render --version says \"$shown\""

[ "$failed" -eq 0 ] || exit 1
echo "1 passed, 0 failed: the Debian package's fields, files, metainfo, version, copyright, changelog and manual pages"
