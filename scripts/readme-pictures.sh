#!/usr/bin/env bash
# Makes the README's pictures with the program itself: a sign printed across
# 2 × 2 sheets (docs/tiles.png) and a list printed as name plates
# (docs/nameplates.png). Needs pdftoppm (poppler-utils) and ImageMagick.
# Usage: scripts/readme-pictures.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"

# Settings files in the program's own form: CP932, CR LF.
settings() {
    sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$1"
}
settings "$work/poster.mvf" <<'MVF'
[System]
Version=4.3
[Printer]
Index=-1
Orientation=1
[Paper]
Name=9
[Font]
Name=IPAGothic
Style=1
Color=clRed
[Prop]
Size=1
Set=1
Bai=100
[Hani]
Hani=0
[Memo]
Count=2
[Line01]
Line=#本日#
[Line02]
Line=#大売出し#
MVF
settings "$work/plate.mvf" <<'MVF'
[System]
Version=4.3
[Printer]
Index=-1
Orientation=1
[Paper]
Name=11
[Font]
Name=IPAGothic
Style=1
Color=clNavy
[Prop]
Size=0
Set=1
Bai=100
[Hani]
Hani=0
[Waku]
Waku=1
[Memo]
Count=1
[Line01]
Line=#ひな形#
MVF
printf '営業部\n山田 太郎\n\n総務部\n鈴木 花子\n\n開発部\n田中 一郎\n\n開発部\n佐藤 次郎\n' >"$work/names.txt"

"$build_dir/mivro" --pdf "$work/tiles.pdf" --tiles 2x2 "$work/poster.mvf"
"$build_dir/mivro" --pdf "$work/plates.pdf" --each "$work/names.txt" "$work/plate.mvf"

pdftoppm -r 30 -png "$work/tiles.pdf" "$work/tile"
# Tiles with a gap between them, as they come out of the printer.
convert "$work"/tile-1.png "$work"/tile-2.png "$work"/tile-3.png "$work"/tile-4.png \
    -bordercolor '#888888' -border 1 -bordercolor white -border 6 \
    \( -clone 0,1 +append \) \( -clone 2,3 +append \) -delete 0-3 -append "$root/docs/tiles.png"

pdftoppm -r 24 -png "$work/plates.pdf" "$work/plate"
convert "$work"/plate-*.png -bordercolor '#888888' -border 1 -bordercolor white -border 6 \
    \( -clone 0,1 +append \) \( -clone 2,3 +append \) -delete 0-3 -append "$root/docs/nameplates.png"
echo "$root/docs/tiles.png $root/docs/nameplates.png"
