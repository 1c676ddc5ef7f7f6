#!/usr/bin/env bash
# The main job: sets up and builds, then runs KV_DivezUrez_2 in cadhost on the bundled sample
# drawing (samples/demo.scr): the sheets plotted to PDF files, then merged into one PDF. Then
# the title-block batch KV_DivezUrez_4 on a second copy (samples/demo_title_blocks.scr), with
# the sample's title-block library samples/BPlot_TK.tk in the machine's per-user folder.
# It builds only what it runs (cadhost, the 2025 module and its plug-in folder), optimised, in
# a build folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-demo
BUILD_DIR="$BUILD_DIR" BUILD_TYPE=Release scripts/setup.sh cadhost zw2025
OUT=out
# The list of the files a run wrote, kept for the next run: it removes those (and the emulated
# machine, a fresh one each run: the window keeps its options there) and nothing else, since
# out/ holds the user's own drawings and plots too.
RECORD="$OUT/.demo-files"
rm -rf "$OUT/machine"
if [ -f "$RECORD" ]; then
  while IFS= read -r file; do
    case "$file" in
      "$OUT"/*) if [ -f "$file" ]; then rm -f -- "$file"; fi ;;
    esac
  done <"$RECORD"
  rm -f "$RECORD"
fi
mkdir -p "$OUT/title-blocks" "$OUT/machine/c/Users/korvel/AppData/Roaming/Korvel"
# The files of the kinds the demo writes in the folders it writes to, each with its time; what
# a run wrote is what is new or changed since the listing before it.
# A folder not made yet holds nothing.
listing() {
  {
    find "$OUT" "$OUT/title-blocks" -maxdepth 1 -type f \
      \( -name sample.dxf -o -name merged.pdf -o -name result-window.png \) -printf '%T@ %p\n' || true
    find "$OUT/PDF" "$OUT/title-blocks/PDF" -maxdepth 1 -type f -name '*.pdf' -printf '%T@ %p\n' || true
  } 2>/dev/null | LC_ALL=C sort
}
BEFORE="$(listing)"
written() { LC_ALL=C comm -13 <(printf '%s\n' "$BEFORE") <(listing) | cut -d' ' -f2-; }
# Recorded however the run ends, a stopped or failed one too.
trap 'written >"$RECORD"' EXIT
cp samples/sample.dxf "$OUT/sample.dxf"
cp samples/sample.dxf "$OUT/title-blocks/sample.dxf"
cp samples/BPlot_TK.tk "$OUT/machine/c/Users/korvel/AppData/Roaming/Korvel/BPlot_TK.tk"
# The session scripts' paths are relative to this folder; the PDF files land beside the drawing.
# The companion (its PDF merge) is on the start-up list, as a user's host loads it.
run_session() {
  "$BUILD_DIR/bin/cadhost" --root "$OUT/machine" \
    --module "$BUILD_DIR/zw2025/Brelmor.so" \
    --module "$BUILD_DIR/zw2025/Pelorin.dll" \
    --script "$1" \
    "$2"
}
run_session samples/demo.scr "$OUT/sample.dxf"
run_session samples/demo_title_blocks.scr "$OUT/title-blocks/sample.dxf"
WRITTEN="$(written)"
echo
echo "demo: one PDF file a sheet:"
{ grep "^$OUT/PDF/" <<<"$WRITTEN" || true; } | sed 's/^/  /'
echo "demo: all sheets in one PDF: $OUT/merged.pdf"
echo "demo: the result window after detection: $OUT/result-window.png"
echo "demo: by title block, one PDF file a sheet named by drawing number and title:"
{ grep "^$OUT/title-blocks/PDF/" <<<"$WRITTEN" || true; } | sed 's/^/  /'
echo "demo: all of them in one PDF with an outline: $OUT/title-blocks/merged.pdf"
