#!/bin/sh
# Starts Kestrune on a virtual X server with a D-Bus session and the AT-SPI bus, and reads its window through
# AT-SPI as a screen reader does (read-accessibility-tree.py). Exits 77, which CTest counts as skipped, where
# python3-pyatspi or at-spi2-core is not installed.
#   accessibility-tree.sh KESTRUNE-PROGRAM
program=${1:?usage: accessibility-tree.sh KESTRUNE-PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
skip() {
    echo "skipped: $1 (python3-pyatspi, at-spi2-core and dbus run this check)" >&2
    exit 77
}
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no pyatspi"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "no AT-SPI bus"
command -v dbus-run-session >/dev/null 2>&1 || skip "no dbus-run-session"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is needed (scripts/setup installs it)" >&2; exit 1; }

# In the sanitizer build: libxkbcommon-x11 hands strndup atom names that end at their length, not at a NUL,
# as strndup allows; strict string checks take that for an overflow in Qt's X connection.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    ASAN_OPTIONS=$(printf '%s' "$ASAN_OPTIONS" | sed 's/strict_string_checks=1/strict_string_checks=0/')
    export ASAN_OPTIONS
fi
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
export KESTRUNE_HOME="$state" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LANGUAGE=
# A group named as a toolbar command is, with a shortcut in it: names of data and of controls must not meet.
"$program" --add --group 常用 /bin/sh >/dev/null || exit 1
"$program" --add --group 工具 /bin/ls >/dev/null || exit 1
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    "$1" >/dev/null 2>&1 &
    window=$!
    /usr/bin/python3 "$2/read-accessibility-tree.py" $window 30
    code=$?
    kill $window $launcher 2>/dev/null
    exit $code' sh "$program" "$here"
