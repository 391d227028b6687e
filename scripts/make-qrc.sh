#!/usr/bin/env bash
# Writes data/resources.qrc from the pictures and help pages in data/.
set -euo pipefail
cd "$(dirname "$0")/../data"
{
    echo '<!DOCTYPE RCC>'
    echo '<RCC version="1.0">'
    echo '<qresource prefix="/mivro">'
    for f in icons/*.svg help/*.html help/*.css; do
        [ -e "$f" ] && echo "    <file>$f</file>"
    done
    echo '</qresource>'
    echo '</RCC>'
} > resources.qrc
