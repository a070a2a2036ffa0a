#!/bin/sh
# scripts/fuzz.sh [seconds]: builds the libFuzzer targets with clang and runs
# each for the given time (default 15 s) on a copy of its seed corpus.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-15}"
CC=clang CXX=clang++ scripts/build.sh build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBILDAX_FUZZ=ON -DBILDAX_HEADLESS=ON -DBILDAX_TESTS=OFF
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for fuzzer in build/fuzz/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    name="$(basename "$fuzzer" | sed 's/^fuzz_//')"
    mkdir -p "$work/$name"
    cp -r "fuzz/corpus/$name/." "$work/$name/" 2>/dev/null || true
    echo "-- $name (${seconds}s)"
    if ! "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 \
        -print_final_stats=0 -artifact_prefix="$work/" "$work/$name" >"$work/$name.log" 2>&1; then
        tail -50 "$work/$name.log"
        status=1
    fi
done
exit $status
