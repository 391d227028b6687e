#!/usr/bin/env bash
# Starts the program on a virtual X display and saves a picture of its main
# window as docs/screenshot.png (or the path given).
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
output=${2:-$root/docs/screenshot.png}
mkdir -p "$(dirname "$output")"
# A private configuration folder, so the picture shows the first start.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config MIVRO_SCREENSHOT=$output \
    xvfb-run -a -s "-screen 0 1280x800x24" "$build_dir/mivro"
echo "$output"
