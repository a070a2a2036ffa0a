#!/bin/sh
# scripts/build.sh <build-dir> [cmake options...]: configures (once) and builds.
set -eu
cd "$(dirname "$0")/.."
dir="$1"
shift
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
