#!/usr/bin/env bash
# Renders docs/art-sheet.png through SDL_image's own SVG rasteriser (the one
# the game uses): every piece, obstacle and effect, a small laid-out board,
# and the UI pieces. Needs g++ and the SDL2_image development files.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 -o "$tmp/sheet" tools/artgen/sheet.cpp $(pkg-config --cflags --libs SDL2_image sdl2)
art=assets/Art
{
  for c in blue green orange purple red yellow; do
    for k in "" _column_breaker _row_breaker _bomb_breaker _x_breaker; do echo "$art/Prefabs/Cookies/$c$k.svg"; done
  done
  echo "$art/Prefabs/Cookies/rainbow.svg"
  ls "$art"/Prefabs/Items/*.svg | sort -V
  ls "$art"/Effects/*.svg "$art"/StripeAnim/*.svg
  echo "$art/Prefabs/PlayScene/UI/StarGold.svg"
  ls "$art"/Cakes/*.svg | sort -V
} > "$tmp/pieces.txt"
"$tmp/sheet" "$tmp/pieces.png" 96 12 < "$tmp/pieces.txt"
python3 tools/artgen/preview.py "$tmp/board.svg"
ls "$art"/UI/*/*.svg "$art"/Prefabs/MapScene/*.svg | sort > "$tmp/ui.txt"
"$tmp/sheet" "$tmp/ui.png" 96 12 < "$tmp/ui.txt"
echo "$tmp/board.svg" | "$tmp/sheet" "$tmp/board.png" 480 1
"$tmp/sheet" --stack docs/art-sheet.png "$tmp/pieces.png" "$tmp/board.png" "$tmp/ui.png"
echo "wrote docs/art-sheet.png"
