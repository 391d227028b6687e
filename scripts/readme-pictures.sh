#!/usr/bin/env bash
# Makes the README's pictures with the program itself: a sign printed across
# 2 × 2 sheets (docs/tiles.png) and a list printed as name plates
# (docs/nameplates.png). Needs pdftoppm (poppler-utils) and Python 3.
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
[Memo]
Count=1
[Line01]
Line=#ひな形#
MVF
printf '営業部\n山田 太郎\n\n総務部\n鈴木 花子\n\n開発部\n田中 一郎\n\n開発部\n佐藤 次郎\n' >"$work/names.txt"

"$build_dir/mivro" --pdf "$work/tiles.pdf" --tiles 2x2 "$work/poster.mvf"
"$build_dir/mivro" --pdf "$work/plates.pdf" --each "$work/names.txt" "$work/plate.mvf"

pdftoppm -r 30 "$work/tiles.pdf" "$work/tile"
pdftoppm -r 24 "$work/plates.pdf" "$work/plate"
# The pages two by two, each framed, with a gap between them as they come
# out of the printer.
grid() {
    python3 - "$@" <<'PY'
import struct, sys, zlib
def ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[pos:end]); pos = end
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[pos + 1:]
out, pages = sys.argv[1], [ppm(p) for p in sys.argv[2:]]
gap, frame = 12, (136, 136, 136)
w = max(p[0] for p in pages); h = max(p[1] for p in pages)
cols = 2; rows = (len(pages) + 1) // 2
W = cols * (w + 2) + (cols + 1) * gap; H = rows * (h + 2) + (rows + 1) * gap
img = bytearray(b'\xff' * (W * H * 3))
for i, (pw, ph, px) in enumerate(pages):
    x0 = gap + (i % cols) * (w + 2 + gap); y0 = gap + (i // cols) * (h + 2 + gap)
    for y in range(ph + 2):
        for x in (0, pw + 1):
            img[((y0 + y) * W + x0 + x) * 3:((y0 + y) * W + x0 + x) * 3 + 3] = bytes(frame)
    for x in range(pw + 2):
        for y in (0, ph + 1):
            img[((y0 + y) * W + x0 + x) * 3:((y0 + y) * W + x0 + x) * 3 + 3] = bytes(frame)
    for y in range(ph):
        row = ((y0 + 1 + y) * W + x0 + 1) * 3
        img[row:row + pw * 3] = px[y * pw * 3:(y + 1) * pw * 3]
raw = b''.join(b'\0' + bytes(img[y * W * 3:(y + 1) * W * 3]) for y in range(H))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
open(out, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 2, 0, 0, 0))
                      + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
PY
}
grid "$root/docs/tiles.png" "$work"/tile-*.ppm
grid "$root/docs/nameplates.png" "$work"/plate-*.ppm
echo "$root/docs/tiles.png $root/docs/nameplates.png"
