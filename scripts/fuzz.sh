#!/usr/bin/env bash
# Builds a fuzz target of the settings file reader with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs it.
# Usage: scripts/fuzz.sh SECONDS [TARGET [extra libFuzzer options...]]
#   TARGET: settings (default; whole files read into a document) or profile
#   (the key=value parser and value forms alone, much faster per input).
# Findings are written to build-fuzz/findings/; the corpus grows in
# fuzz/corpus-work/TARGET/ (seeded from fuzz/corpus/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [settings|profile]}
target=${2:-settings}
shift $(( $# >= 2 ? 2 : 1 ))
case "$target" in
    settings|profile) ;;
    *) echo "unknown target: $target" >&2; exit 2 ;;
esac
build="$root/build-fuzz"

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMIVRO_FUZZ=ON -DMIVRO_SANITIZE=ON -DMIVRO_WERROR=OFF
fi
cmake --build "$build" --target "fuzz_$target" -j "$(nproc)"

mkdir -p "$root/fuzz/corpus-work/$target" "$build/findings"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/fuzz/fuzz_$target" \
    -max_total_time="$seconds" \
    -max_len=4096 \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -dict="$root/fuzz/settings.dict" \
    -artifact_prefix="$build/findings/" \
    -print_final_stats=1 \
    "$@" \
    "$root/fuzz/corpus-work/$target" "$root/fuzz/corpus"
