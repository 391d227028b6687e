#!/usr/bin/env bash
# Memory and time of a settings report of a long document, against the same
# report of a three-line sign in the same run.
#   bench/document-memory.sh [BUILD_DIR] [LINES...]   (default: build 2000 20000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(2000 20000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen

document() { # LINES FILE: the sign of tests/data/cli with that many lines
    python3 - "$1" "$2" "$root/tests/data/cli/sign.mvf" <<'PY'
import sys
n, out, sign = int(sys.argv[1]), sys.argv[2], open(sys.argv[3], 'rb').read()
head = sign[:sign.index(b'[Memo]')]
body = [b'[Memo]\r\nCount=%d\r\n' % n]
body += [b'[Line%02d]\r\nLine=#line %d#\r\n' % (k, k) for k in range(1, n + 1)]
open(out, 'wb').write(head + b''.join(body))
PY
}

measure() { # FILE: "seconds kilobytes" of its report
    /usr/bin/time -f '%e %M' "$build/mivro" --report "$work/out.inf" --printer "Mivro PDF" "$1" 2>&1 >/dev/null | tail -n 1
}

document 3 "$work/base.mvf"
read -r base_s base_kb < <(measure "$work/base.mvf")
echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
printf '%8s %10s %9s %10s %12s %9s\n' lines file_KB time_s rss_KB over_base_KB ×file
printf '%8s %10s %9s %10s %12s %9s\n' 3 "$(( $(stat -c %s "$work/base.mvf") / 1024 ))" "$base_s" "$base_kb" 0 -
for n in "${counts[@]}"; do
    document "$n" "$work/long.mvf"
    size_kb=$(( $(stat -c %s "$work/long.mvf") / 1024 ))
    read -r s kb < <(measure "$work/long.mvf")
    over=$(( kb - base_kb ))
    printf '%8s %10s %9s %10s %12s %9s\n' "$n" "$size_kb" "$s" "$kb" "$over" \
        "$(awk -v o="$over" -v f="$size_kb" 'BEGIN { printf "%.1f", o / f }')"
done
