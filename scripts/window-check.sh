#!/usr/bin/env bash
# Runs the program for real on a virtual X display, as a user would: it starts
# with the sign of its last state, closes from the close box writing the last
# state, and starts again with the same document and window size. When the
# CUPS queue "PDF" (cups-pdf) is there, the second run prints from the window
# and the script checks the completed job, its title and the sheet's text;
# then it closes the window during a second print, answers いいえ to the
# question, and checks that the job completed and the window stayed.
#
# Usage: scripts/window-check.sh [BUILD_DIR]
# Exit status: 0 passed, 1 failed, 77 skipped (no virtual display to run on).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$root/build}" && pwd)

if [ "${MIVRO_WINDOW_CHECK_INSIDE:-}" != 1 ]; then
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "skipped: xvfb-run is missing"
        exit 77
    fi
    MIVRO_WINDOW_CHECK_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build_dir"
fi

mivro=$build_dir/mivro
xwindow="python3 $root/scripts/xwindow.py"
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config
unset QT_QPA_PLATFORM
state=$XDG_CONFIG_HOME/mivro/mivro.ini
mkdir -p "$(dirname "$state")"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# Waits for the main window; prints "ID WIDTH HEIGHT X Y".
wait_for_window() {
    for _ in $(seq 1 150); do
        if $xwindow find Mivro 2>/dev/null; then return 0; fi
        sleep 0.2
    done
    return 1
}

# Waits for the program to end; its exit status, or 124 when it does not end.
wait_for_exit() {
    for _ in $(seq 1 150); do
        if ! kill -0 "$pid" 2>/dev/null; then
            local rc=0
            wait "$pid" || rc=$?
            pid=
            return $rc
        fi
        sleep 0.2
    done
    return 124
}

ini_value() { # section key
    iconv -f CP932 -t UTF-8 "$state" | tr -d '\r' | awk -v s="[$1]" -v k="$2" '
        $0 == s { inside = 1; next } /^\[/ { inside = 0 } inside && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }'
}

# The queue "PDF" of cups-pdf, by its index in the program's printer list.
pdf_queue=$("$mivro" --list-printers 2>/dev/null | awk -F '\t' '$2 == "PDF" { print $1; exit }')
printer_section=
if [ -n "$pdf_queue" ]; then
    printer_section=$'[Printer]\nIndex='$pdf_queue$'\nOrientation=1\n'
fi

# The last state a user left: a two-line sign, a window of 900 x 620, the
# document file window-sign.mvf, the queue "PDF" when there is one. The name
# is this check's own, so that its job can be told from others on the queue.
document=$work/window-sign.mvf
{
    printf '[System]\nVersion=4.3\n'
    printf '[File]\nSave=%s\nOpen=%s\n' "$document" "$document"
    printf '%s' "$printer_section"
    printf '[Form]\nLeft=0\nTop=0\nWidth=900\nHeight=620\n'
    printf '[Font]\nName=ＭＳ ゴシック\n'
    printf '[Memo]\nCount=2\n[Line01]\nLine=#OPEN 24h#\n[Line02]\nLine=#営業中#\n'
} | sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$state"

# First start: the window shows the last state's document at its size.
"$mivro" &
pid=$!
if ! read -r window width height _ _ < <(wait_for_window); then
    fail "no main window after the first start"
    exit 1
fi
[ "$width x $height" = "900 x 620" ] && pass "first start: window 900 x 620" \
    || fail "first start: window $width x $height, expected 900 x 620"
# A picture of the window once its preview has stopped changing: a busy
# machine may still be laying the window out a second after it is mapped.
settled_grab() { # window picture
    local previous=$work/settle.png
    sleep 0.5
    $xwindow grab "$1" "$previous"
    for _ in $(seq 1 20); do
        sleep 0.5
        $xwindow grab "$1" "$2"
        if $xwindow same "$previous" "$2" 12 95 470 330; then return 0; fi
        cp "$2" "$previous"
    done
}
# The preview box, below the tool bar and the font box, left of the pages.
preview_ink() { # picture
    $xwindow ink "$1" 12 95 470 330
}
settled_grab "$window" "$work/first.png"
[ -n "${MIVRO_KEEP_GRAB:-}" ] && cp "$work/first.png" "$MIVRO_KEEP_GRAB"
first_ink=$(preview_ink "$work/first.png")
[ "$first_ink" -ge 3 ] && pass "first start: the preview shows the sign (${first_ink}% ink)" \
    || fail "first start: the preview is ${first_ink}% inked"

# The close box.
rm -f "$state"
$xwindow close "$window"
if wait_for_exit; then pass "closed from the close box"; else fail "the program did not end after the close box (status $?)"; fi
if [ -f "$state" ]; then
    pass "the last state was written"
    [ "$(ini_value Line01 Line)" = "#OPEN 24h#" ] && [ "$(ini_value Line02 Line)" = "#営業中#" ] \
        && pass "the last state holds the sign" || fail "the last state lost the sign"
    [ "$(ini_value Form Width)x$(ini_value Form Height)" = "900x620" ] \
        && pass "the last state holds the window size" \
        || fail "last state window $(ini_value Form Width)x$(ini_value Form Height)"
    [ "$(ini_value File Save)" = "$document" ] && pass "the last state holds the document file" \
        || fail "document file in the last state: $(ini_value File Save)"
else
    fail "no last state in $state"
fi

# Second start: the same document and window size; print from the window.
"$mivro" &
pid=$!
if ! read -r window width height _ _ < <(wait_for_window); then
    fail "no main window after the second start"
    exit 1
fi
[ "$width x $height" = "900 x 620" ] && pass "second start: window 900 x 620" \
    || fail "second start: window $width x $height, expected 900 x 620"
settled_grab "$window" "$work/second.png"
second_ink=$(preview_ink "$work/second.png")
if $xwindow same "$work/first.png" "$work/second.png" 12 95 470 330; then
    pass "second start: the same sheet, pixel for pixel"
else
    fail "second start: the preview differs from the first (${second_ink}% ink, first ${first_ink}%)"
fi

if [ -z "$pdf_queue" ]; then
    echo "note: no CUPS queue \"PDF\"; printing not checked"
else
    completed() { lpstat -W completed -o PDF 2>/dev/null | awk '{ print $1 }' | sort; }
    # A job's title from its control file (readable by root only), or "?".
    job_title() {
        local control
        control=$(printf '/var/spool/cups/c%05d' "${1##*-}")
        if [ -r "$control" ]; then
            strings "$control" | grep -A1 -x job-name | tail -n 1
        else
            echo "?"
        fi
    }
    # The new completed jobs of this program; other programs may print on
    # the same queue meanwhile.
    our_jobs() {
        local job title
        for job in $(comm -13 <(echo "$before") <(completed)); do
            title=$(job_title "$job")
            case "$title" in Mivro:window-sign.mvf* | "?") echo "$job $title" ;; esac
        done
    }
    before=$(completed)
    marker=$work/marker
    touch "$marker"
    sleep 1
    # The print button is the first button of the tool bar under the menu bar.
    $xwindow click "$window" 20 40
    jobs=
    # Up to two minutes: on a busy machine cups-pdf may take its time.
    for _ in $(seq 1 600); do
        jobs=$(our_jobs)
        [ -n "$jobs" ] && break
        sleep 0.2
    done
    sleep 1
    jobs=$(our_jobs)
    count=$(printf '%s' "$jobs" | grep -c . || true)
    if [ "$count" = 1 ]; then
        read -r job title <<<"$jobs"
        pass "one completed job on PDF ($job)"
        case "$title" in
        "?") echo "note: the job's control file is not readable; title not checked" ;;
        # strings may keep the byte that follows the title.
        Mivro:window-sign.mvf | Mivro:window-sign.mvf?) pass "the job is titled Mivro:window-sign.mvf" ;;
        *) fail "job title: $title" ;;
        esac
        out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | head -n 1)
        out=${out//\$\{HOME\}/$HOME}
        pdf=
        for _ in $(seq 1 100); do
            pdf=$(find "$out" /var/spool/cups-pdf/ANONYMOUS -maxdepth 1 -name 'Mivro*window-sign*.pdf' -newer "$marker" \
                2>/dev/null | head -n 1)
            [ -n "$pdf" ] && break
            sleep 0.2
        done
        if [ -n "$pdf" ]; then
            text=$(pdftotext "$pdf" - 2>/dev/null | tr -d '\n ')
            case "$text" in
            *OPEN24h*) pass "the printed sheet holds the sign as text ($pdf)" ;;
            *)
                # A queue whose filters turn every font into Type 3 glyphs
                # leaves no readable text (a plain text job reads back the
                # same way): the sheet is then checked for the letters' ink.
                if pdffonts "$pdf" 2>/dev/null | awk 'NR > 2 && $0 !~ /Type 3/ { found = 1 } END { exit found }'; then
                    ink=$(pdftoppm -r 30 -gray "$pdf" 2>/dev/null | python3 "$root/scripts/xwindow.py" ink)
                    if [ "${ink:-0}" -ge 2 ] && [ "${ink:-0}" -le 60 ]; then
                        pass "the printed sheet carries the sign's ink (${ink}% of the sheet; its fonts are Type 3 glyphs, no text layer)"
                    else
                        fail "the printed sheet is ${ink:-?}% inked"
                    fi
                else
                    fail "the printed sheet reads: $text"
                fi
                ;;
            esac
            case "$text" in
            *営業中*) pass "the sheet's Japanese line reads back" ;;
            esac
            [ -n "${MIVRO_KEEP_PDF:-}" ] && cp "$pdf" "$MIVRO_KEEP_PDF"
            rm -f "$pdf"
        else
            fail "no cups-pdf output in $out"
        fi
    else
        fail "$count new completed jobs on PDF, expected 1"
    fi

    # Closing the window while a sheet prints asks first; answered いいえ, the
    # job prints to its end and the window stays. The close request follows
    # the click at once, so that it is waiting while the job runs.
    before=$(completed)
    $xwindow clickclose "$window" 20 40
    question=
    for _ in $(seq 1 100); do
        if read -r question _ < <($xwindow find 確認 2>/dev/null); then break; fi
        sleep 0.1
    done
    if [ -z "$question" ]; then
        fail "closing during a print asked nothing (no window titled 確認)"
    else
        pass "closing during a print asks, in a box titled 確認"
        [ -n "${MIVRO_KEEP_QUESTION:-}" ] && $xwindow grab "$question" "$MIVRO_KEEP_QUESTION"
        $xwindow key "$question" n
        jobs=
        for _ in $(seq 1 300); do
            jobs=$(our_jobs)
            [ -n "$jobs" ] && break
            sleep 0.2
        done
        if [ -n "$jobs" ]; then pass "answered いいえ, the job completed (${jobs%% *})"; else fail "answered いいえ, no completed job"; fi
        if kill -0 "$pid" 2>/dev/null && $xwindow find Mivro >/dev/null; then
            pass "answered いいえ, the window stays"
        else
            fail "answered いいえ, the window went"
        fi
    fi
fi

$xwindow close "$window"
if wait_for_exit; then pass "closed again"; else fail "the program did not end the second time"; fi
[ "$(ini_value Line01 Line)" = "#OPEN 24h#" ] && pass "the second close keeps the sign" \
    || fail "the second close lost the sign"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
