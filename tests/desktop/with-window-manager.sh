#!/bin/sh
# Runs a test program on a virtual X server with a window manager (icewm), which gives the window a frame
# and the desktop a tray, as a user's desktop has them.
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v icewm >/dev/null 2>&1; then
    echo "xvfb-run and icewm are needed for this test (scripts/setup installs them)" >&2
    exit 1
fi
# In the sanitizer build: libxkbcommon-x11 hands strndup atom names that end at their length, not at a NUL,
# as strndup allows; strict string checks take that for an overflow in Qt's X connection.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    ASAN_OPTIONS=$(printf '%s' "$ASAN_OPTIONS" | sed 's/strict_string_checks=1/strict_string_checks=0/')
    export ASAN_OPTIONS
fi
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" sh -c '
    icewm >/dev/null 2>&1 &
    manager=$!
    # The window manager owns the screen once it has put up its task bar and tray.
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
    sleep 1
    "$@"
    code=$?
    kill $manager 2>/dev/null
    exit $code' sh "$@"
