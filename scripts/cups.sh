#!/usr/bin/env bash
# Makes sure the printing service runs and offers the cups-pdf queue "PDF".
#   cups.sh ensure   start cupsd when it is not running (it stays running)
#   cups.sh start    like ensure, and remember whether we started it
#   cups.sh stop     stop cupsd again if "start" started it (by its process
#                    id, or the cups unit under systemd); a cupsd someone
#                    else started keeps running
set -uo pipefail
# What "start" started: "systemd", or the process id of the cupsd.
state=/run/mivro-cups-started
started=

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

running() {
    lpstat -r 2>/dev/null | grep -q 'is running'
}

start_cupsd() {
    if running; then return 1; fi
    if command -v systemctl >/dev/null 2>&1 && [ -d /run/systemd/system ]; then
        as_root systemctl start cups
        started=systemd
    else
        # In the foreground, in the background: $! is cupsd itself.
        started=$(as_root sh -c 'cupsd -f </dev/null >/dev/null 2>&1 & echo $!')
    fi
    for _ in $(seq 1 50); do
        running && return 0
        sleep 0.2
    done
    echo "cups.sh: cupsd did not start" >&2
    exit 1
}

ensure_pdf_queue() {
    if ! lpstat -v PDF >/dev/null 2>&1; then
        ppd=$(ls /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)
        as_root lpadmin -p PDF -E -v cups-pdf:/ ${ppd:+-P "$ppd"} -o printer-is-shared=false
    fi
    # A fresh queue may be disabled or not accept jobs until told so.
    as_root cupsenable PDF 2>/dev/null || true
    as_root cupsaccept PDF 2>/dev/null || true
}

# Queues the tests add for themselves are named mivro-test-PID; a test that
# was killed leaves its queue behind.
remove_stale_test_queues() {
    for queue in $(lpstat -v 2>/dev/null | sed -n 's/^device for \(mivro-test-[0-9]*\):.*/\1/p'); do
        pid=${queue#mivro-test-}
        kill -0 "$pid" 2>/dev/null || as_root lpadmin -x "$queue" 2>/dev/null || true
    done
}

case "${1:-ensure}" in
    ensure)
        start_cupsd || true
        ensure_pdf_queue
        remove_stale_test_queues
        ;;
    start)
        if start_cupsd; then echo "$started" | as_root tee "$state" >/dev/null; fi
        ensure_pdf_queue
        remove_stale_test_queues
        ;;
    stop)
        if [ -f "$state" ]; then
            started=$(cat "$state")
            as_root rm -f "$state"
            if [ "$started" = systemd ]; then
                as_root systemctl stop cups
            elif [ -n "$started" ] && [ "$(cat "/proc/$started/comm" 2>/dev/null)" = cupsd ]; then
                as_root kill "$started" || true
            fi
        fi
        ;;
    *)
        echo "usage: cups.sh ensure|start|stop" >&2
        exit 2
        ;;
esac
