#!/bin/sh
# Installs what is needed, builds and runs the whole test suite: the ordinary
# Release build, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short libFuzzer run of every fuzz target.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"

echo "== formatting"
scripts/check-format.sh

# A plain Release build, as a user makes it: warnings that only the
# optimiser finds fail here first.
echo "== tests (Release)"
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build/release --output-on-failure --parallel "$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DBILDAX_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure --parallel "$jobs"

echo "== fuzzing"
scripts/fuzz.sh "${BILDAX_FUZZ_SECONDS:-15}"
