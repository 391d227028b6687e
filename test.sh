#!/usr/bin/env bash
# Install what is missing, build, and run every test.
#   ./test.sh             the normal build in build/
#   ./test.sh --sanitize  the same suite built with AddressSanitizer and
#                         UndefinedBehaviorSanitizer in build-asan/
#   further arguments go to ctest (for example -R fitting)
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build_dir="$root/build"
cmake_args=()
if [ "${1:-}" = "--sanitize" ]; then
    shift
    build_dir="$root/build-asan"
    cmake_args+=(-DMIVRO_SANITIZE=ON)
fi
"$root/scripts/setup.sh" "$build_dir" "${cmake_args[@]}"

"$root/scripts/cups.sh" start
trap '"$root/scripts/cups.sh" stop' EXIT

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build_dir"
status=0
ctest --output-on-failure -j "$(nproc)" "$@" || status=$?
"$root/scripts/skipped.sh" "$build_dir"
exit $status
