#!/bin/sh
# Fails when a C++ source of the project is not formatted by .clang-format.
# scripts/check-format.sh --fix rewrites them instead.
set -eu
cd "$(dirname "$0")/.."
files="$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c')"
[ -n "$files" ] || exit 0
if [ "${1:-}" = "--fix" ]; then
    echo "$files" | xargs clang-format -i
else
    echo "$files" | xargs clang-format --dry-run -Werror
fi
