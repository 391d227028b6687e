#!/usr/bin/env bash
# Prints how many tests the last ctest run in BUILD_DIR skipped, and why: the
# line a skipped case gave as its reason (GTEST_SKIP), or the last line of a
# script that skipped itself.
# Usage: scripts/skipped.sh BUILD_DIR
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
    /^[0-9]+\/[0-9]+ Test: / { reason = ""; after = 0; skipped = 0; last = ""; next }
    /^Output:/ { inside = 1; next }
    /^<end of output>/ { inside = 0; next }
    inside {
        if ($0 ~ /\[  SKIPPED \]/) skipped = 1
        if (after && reason == "" && $0 != "") reason = $0
        after = ($0 ~ /: Skipped$/)
        if ($0 != "" && $0 !~ /^(\[|Note: |QStandardPaths: )/) last = $0
        next
    }
    /^Skip (return code|regular expression)/ { skipped = 1 }
    /" end time: / {
        if (skipped) {
            if (reason == "") reason = last
            if (reason == "") reason = "no reason given"
            count[reason]++
            total++
        }
        skipped = 0
    }
    END {
        if (total == 0) { print "No test was skipped."; exit }
        printf "%d skipped:\n", total
        for (r in count) printf "  %4d  %s\n", count[r], r
    }
' "$log"
