#!/usr/bin/env bash
# Renders the game's pictures from the SVG sources beside this script into assets/images/,
# and the program's icon into assets/icons/.
# Needs rsvg-convert (librsvg2-bin) and the Dosis font (fonts-dosis) for the logo's lettering;
# the PNGs are committed, so the game itself never runs this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../images"
mkdir -p "$out"

# The logo is drawn for a 280 × 235 box at twice the pixel density; the SVGs carry their sizes.
for name in logo playful_background human_mascot computer_mascot local_friends; do
  rsvg-convert --keep-aspect-ratio "$here/$name.svg" -o "$out/$name.png"
  echo "$out/$name.png"
done

# The program's icon at the sizes desktops ask for; the SVG itself is installed as the
# scalable one.
mkdir -p "$here/../icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$here/ludo-quenzy.svg" -o "$here/../icons/ludo-quenzy-$size.png"
  echo "$here/../icons/ludo-quenzy-$size.png"
done
