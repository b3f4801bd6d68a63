#!/usr/bin/env bash
# Redraws the program's pictures and click sound (ImageMagick and sox; Noto CJK fonts).
# The results are committed; the build only copies them.
set -euo pipefail
cd "$(dirname "$0")"
BOLD=Noto-Sans-CJK-SC-Bold
REGULAR=Noto-Sans-CJK-SC

# Panel buttons: a rounded tile in an element colour with one white character.
wood="#3a8a4a"; fire="#c0392b"; earth="#b07d1a"; metal="#5d6d7e"; water="#2e6da4"
icons=(
  "00 名 $fire"   "01 数 $water" "02 配 $wood"  "03 成 $earth" "04 析 $fire"
  "05 才 $wood"   "06 义 $water" "07 关 $metal" "08 商 $earth" "09 退 $metal"
  "10 编 $wood"   "11 库 $earth" "12 笔 $water" "13 知 $wood"  "14 大 $fire"
  "15 荐 $metal"
)
for entry in "${icons[@]}"; do
  read -r index glyph colour <<<"$entry"
  convert -size 48x48 xc:none \
    -fill "$colour" -draw "roundrectangle 2,2 45,45 10,10" \
    -fill "#ffffff30" -draw "roundrectangle 5,5 42,22 7,7" \
    -font "$BOLD" -pointsize 29 -fill white -gravity center -annotate +0+1 "$glyph" \
    -strip "icons/btn$index.png"
done

# Emblem and two seals of the about box.
convert -size 64x64 xc:none -fill "#b22222" -draw "circle 32,32 32,2" \
  -fill none -stroke "#fbe3c4" -strokewidth 2 -draw "circle 32,32 32,7" -stroke none \
  -font "$BOLD" -pointsize 34 -fill "#fbe3c4" -gravity center -annotate +0+1 "名" -strip images/logo.png
for pair in "name 名" "number 数"; do
  read -r name glyph <<<"$pair"
  convert -size 48x48 xc:none -fill "#b22222" -draw "roundrectangle 1,1 46,46 4,4" \
    -fill none -stroke "#f6d9c0" -strokewidth 2 -draw "roundrectangle 5,5 42,42 3,3" -stroke none \
    -font "$BOLD" -pointsize 26 -fill "#f6d9c0" -gravity center -annotate +0+1 "$glyph" -strip "images/seal_$name.png"
done

# Five elements on a ring: positions of 木 火 土 金 水 (generating order, clockwise from top).
glyphs=(木 火 土 金 水)
colours=("$wood" "$fire" "$earth" "$metal" "$water")
xs=(110 167 145 75 53); ys=(32 74 142 142 74)

# Splash picture (the version and "正在启动……" are drawn on it by the program, from the build's version).
convert -size 480x270 gradient:"#fdf1e2"-"#efc9a0" \
  -fill "#8b1e1e" -font "$BOLD" -pointsize 58 -gravity northwest -annotate +36+40 "Veyra" \
  -fill "#5a3a1a" -font "$BOLD" -pointsize 24 -annotate +40+118 "姓名五格 · 起名与测名" \
  -fill "#7a5a3a" -font "$REGULAR" -pointsize 14 -annotate +42+160 "笔画 · 五格 · 三才 · 五行" \
  images/splash-base.png
draw=()
for i in 0 1 2 3 4; do
  x=$((xs[i] + 250)); y=$((ys[i] + 40))
  draw+=(-fill "${colours[$i]}" -draw "circle $x,$y $((x + 24)),$y")
  draw+=(-fill white -font "$BOLD" -pointsize 24 -gravity northwest -annotate "+$((x - 12))+$((y - 17))" "${glyphs[$i]}")
done
convert images/splash-base.png -stroke "#c9a27a" -strokewidth 2 -fill none -draw "circle 360,128 360,53" -stroke none \
  "${draw[@]}" -strip images/splash.png
rm images/splash-base.png

# The main window's animated picture: each element lights up in turn.
frames=()
for lit in 0 1 2 3 4; do
  draw=()
  for i in 0 1 2 3 4; do
    x=${xs[$i]}; y=${ys[$i]}
    if [ "$i" -eq "$lit" ]; then r=30; fill=${colours[$i]}; size=30; else r=22; fill="${colours[$i]}70"; size=22; fi
    draw+=(-fill "$fill" -draw "circle $x,$y $((x + r)),$y")
    draw+=(-fill white -font "$BOLD" -pointsize "$size" -gravity northwest
           -annotate "+$((x - size / 2))+$((y - size * 7 / 10))" "${glyphs[$i]}")
  done
  convert -size 220x180 xc:"#f7efe4" -stroke "#d8bfa0" -strokewidth 2 -fill none -draw "circle 110,90 110,32" \
    -stroke none "${draw[@]}" "/tmp/veyra-frame$lit.png"
  frames+=("/tmp/veyra-frame$lit.png")
done
convert -delay 70 -loop 0 "${frames[@]}" -layers Optimize namegif2.gif
rm -f "${frames[@]}"

# A short, soft two-tone chime.
sox -n -r 22050 -c 1 -b 16 dong.wav synth 0.45 pluck E6 fade q 0.003 0.45 0.4 gain -8
