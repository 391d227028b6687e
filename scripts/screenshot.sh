#!/usr/bin/env bash
# Starts the program on a virtual X display and saves a picture of its main
# window as docs/screenshot.png (or the path given).
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT] [PAGE]
# PAGE names the settings page in front (TS1 "テキスト" … TS5 "印刷範囲").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
output=${2:-$root/docs/screenshot.png}
page=${3:-}
mkdir -p "$(dirname "$output")"
# A private configuration folder whose last state is a short sign, so the
# picture shows the window as a user finds it.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/mivro"
{
    printf '[System]\nVersion=4.3\n'
    printf '[Font]\nName=ＭＳ ゴシック\n'
    printf '[Memo]\nCount=3\n[Line01]\nLine=#本日は#\n[Line02]\nLine=#臨時休業#\n'
    printf '[Line03]\nLine=#させて頂きます#\n'
} | sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$config/mivro/mivro.ini"
XDG_CONFIG_HOME=$config MIVRO_SCREENSHOT=$output MIVRO_SCREENSHOT_PAGE=$page \
    xvfb-run -a -s "-screen 0 1280x800x24" "$build_dir/mivro"
echo "$output"
