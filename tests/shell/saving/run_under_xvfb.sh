#!/bin/sh
# Runs a test program under a virtual X server of its own. Exit code 77
# tells ctest that the test was skipped: without xvfb-run or xclip there is
# no display and no second program to exchange the clipboard with.
for tool in xvfb-run xclip timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing: test skipped"
        exit 77
    fi
done
exec timeout 150 xvfb-run -a -s "-screen 0 640x480x24 -nolisten tcp" "$@"
