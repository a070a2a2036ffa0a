#!/bin/sh
# scripts/bench.sh [filter]: builds the benchmarks (Release) and runs them:
# the Google Benchmark binaries and the whole-program scripts bench/*.sh
# whose names contain the filter.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build/bench -DCMAKE_BUILD_TYPE=Release -DBILDAX_BENCH=ON -DBILDAX_TESTS=OFF
status=0
for b in build/bench/bench/bench_* bench/*.sh; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    if [ -n "${1:-}" ] && ! echo "$b" | grep -q "$1"; then continue; fi
    case "$b" in
    *.sh) "$b" build/bench || status=1 ;;
    *) "$b" || status=1 ;;
    esac
done
exit $status
