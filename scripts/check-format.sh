#!/bin/sh
# Fails when a C++ source of the project is not formatted by .clang-format.
# scripts/check-format.sh --fix rewrites them instead.
set -eu
cd "$(dirname "$0")/.."
if git -c safe.directory="$PWD" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # safe.directory: root may check a checkout that another user owns.
    files="$(git -c safe.directory="$PWD" ls-files --cached --others --exclude-standard \
        -- '*.cpp' '*.h' '*.c')"
else
    # A copy without its git folder: every source outside the build folders.
    files="$(find . \( -path './build*' -o -path './.*' \) -prune -o \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -type f -print)"
fi
[ -n "$files" ] || exit 0
if [ "${1:-}" = "--fix" ]; then
    echo "$files" | xargs clang-format -i
else
    echo "$files" | xargs clang-format --dry-run -Werror
fi
