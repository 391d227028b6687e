#!/usr/bin/env bash
# Builds the settings file reader's fuzz target with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs it.
# Usage: scripts/fuzz.sh SECONDS [extra libFuzzer options...]
# Findings are written to build-fuzz/findings/; the corpus grows in
# fuzz/corpus-work/ (seeded from fuzz/corpus/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS}
shift
build="$root/build-fuzz"

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMIVRO_FUZZ=ON -DMIVRO_SANITIZE=ON -DMIVRO_WERROR=OFF
fi
cmake --build "$build" --target fuzz_settings -j "$(nproc)"

mkdir -p "$root/fuzz/corpus-work" "$build/findings"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/fuzz/fuzz_settings" \
    -max_total_time="$seconds" \
    -max_len=4096 \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -dict="$root/fuzz/settings.dict" \
    -artifact_prefix="$build/findings/" \
    -print_final_stats=1 \
    "$@" \
    "$root/fuzz/corpus-work" "$root/fuzz/corpus"
