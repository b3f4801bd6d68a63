#!/bin/sh
# Builds the RTF fuzzer with clang into fuzz-build/ and runs it for SECONDS (default 600).
# Seeds are the fixtures in tests/data/rtf; new inputs collect in fuzz-build/corpus, and
# anything that fails lands in fuzz-build/ as crash-*, timeout-*, leak-* or oom-*.
# Usage: fuzz/run.sh [SECONDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-600}
build="$root/fuzz-build"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

mkdir -p "$build/corpus"
exec "$build/rtf_fuzzer" "$build/corpus" "$root/tests/data/rtf" \
    -dict="$here/rtf.dict" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/"
