#!/usr/bin/env bash
# Validates every SVG under assets/art and builds PNG contact sheets.
# Needs: rsvg-convert (librsvg2-bin), xmllint (libxml2-utils), montage (imagemagick).
# Usage: tools/art/check_art.sh [output_dir]   (default /tmp/art_sheets)
set -u
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
ART="$ROOT/assets/art"
OUT="${1:-/tmp/art_sheets}"
mkdir -p "$OUT/png"
fail=0; count=0
while IFS= read -r f; do
  count=$((count+1))
  rel="${f#$ART/}"
  if ! xmllint --noout "$f" 2>"$OUT/err.txt"; then echo "XML ERROR: $rel"; cat "$OUT/err.txt"; fail=1; continue; fi
  grep -q 'viewBox=' "$f" || { echo "NO VIEWBOX: $rel"; fail=1; }
  grep -q '<text\|<image\|<tspan\|font-family' "$f" && { echo "TEXT/IMAGE ELEMENT: $rel"; fail=1; }
  grep -q 'href="http\|href="file\|url(http\|@import' "$f" && { echo "EXTERNAL REFERENCE: $rel"; fail=1; }
  png="$OUT/png/$(echo "$rel" | tr '/' '_' | sed 's/\.svg$/.png/')"
  case "$rel" in backgrounds/*) size="-h 480";; ui/*) size="-h 160";; *) size="-w 160 -h 160";; esac
  if ! rsvg-convert $size "$f" -o "$png" 2>"$OUT/err.txt"; then echo "RENDER ERROR: $rel"; cat "$OUT/err.txt"; fail=1; fi
  if grep -q 'class="[^"]*\(body\|belly\|wing\|accent\)' "$f" 2>/dev/null && [[ "$rel" == creatures/* ]]; then
    for css in "$ART"/creatures/palette_*.css; do
      el="$(basename "$css" .css)"; el="${el#palette_}"
      rsvg-convert -w 192 -h 192 -s "$css" "$f" -o "$OUT/png/tint_${el}_$(basename "$f" .svg).png" || fail=1
    done
  fi
done < <(find "$ART" -name '*.svg' | sort)
echo "checked $count SVG files"
bg="-background #D9D2C5"
cd "$OUT/png"
sheet(){ # name, files...
  local name="$1"; shift
  [ $# -gt 0 ] || return 0
  montage "$@" -label '%t' -tile "${TILE:-8x}" -geometry "${GEO:-+6+6}" $bg -pointsize 11 "$OUT/$name.png" 2>/dev/null || \
  montage "$@" -tile "${TILE:-8x}" -geometry "${GEO:-+6+6}" $bg "$OUT/$name.png"
  echo "sheet: $OUT/$name.png"
}
shopt -s nullglob
TILE=5x sheet creatures_tinted tint_Grass_kind_*.png tint_Water_kind_*.png tint_Fire_kind_*.png tint_Wind_kind_*.png
sheet effects effects_*.png
sheet field field_*.png
sheet chests chests_*.png
TILE=10x sheet icons icons_*.png
TILE=6x sheet trinkets trinkets_*.png
TILE=7x sheet backgrounds backgrounds_*.png
TILE=4x sheet ui ui_*.png
sheet minigame minigame_*.png
# small-size readability check: icons at 48 px
mkdir -p small; rm -f small/*.png
for f in "$ART"/icons/*.svg "$ART"/trinkets/*.svg; do rsvg-convert -w 48 -h 48 "$f" -o "small/$(basename "$f" .svg).png"; done
montage small/*.png -tile 16x -geometry +3+3 $bg "$OUT/icons_48px.png" && echo "sheet: $OUT/icons_48px.png"
[ $fail -eq 0 ] && echo "ALL OK" || { echo "PROBLEMS FOUND"; exit 1; }
