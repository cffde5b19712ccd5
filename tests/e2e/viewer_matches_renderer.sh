#!/usr/bin/env bash
# End to end under a real X server: the viewer started with an art file shows in its art view
# exactly the pixels that quillomarde-render writes for the same file and settings.
# Usage: viewer_matches_renderer.sh VIEWER RENDERER ART  (run inside xvfb-run)
set -euo pipefail
viewer=$1 renderer=$2 art=$3
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

"$renderer" -o "$work/expected.png" "$art"
"$viewer" "$art" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillomarde( - |$)' | head -n 1)
sleep 1 # let the first paint land
import -window "$window" "$work/window.png"

# The art view's top-left corner: right of the left pane and its splitter (220 + 5), below the
# top bar (42). Compare the part of the drawing that the window surely shows.
read -r width height <<<"$(identify -format '%w %h' "$work/expected.png")"
crop_w=$((width < 500 ? width : 500))
crop_h=$((height < 400 ? height : 400))
convert "$work/window.png" -crop "${crop_w}x${crop_h}+225+42" +repage "$work/shown.png"
convert "$work/expected.png" -crop "${crop_w}x${crop_h}+0+0" +repage "$work/wanted.png"
differing=$(compare -metric AE "$work/shown.png" "$work/wanted.png" null: 2>&1 || true)
if [ "$differing" != "0" ]; then
  echo "the art view differs from the renderer's PNG in $differing of $((crop_w * crop_h)) pixels"
  cp "$work/window.png" /tmp/viewer-window.png && cp "$work/expected.png" /tmp/viewer-expected.png
  exit 1
fi
echo "1 passed, 0 failed: the art view shows the renderer's pixels (${crop_w}x${crop_h})"
