#!/bin/sh
# Runs a test program with a real Chinese input method: fcitx5 with its pinyin engine and its Qt 6 frontend,
# on a virtual X server with a window manager and a D-Bus session of their own, as a user's desktop has them.
# Exits 77, which CTest counts as skipped, where those packages are not installed.
skip() {
    echo "skipped: $1 (fcitx5, fcitx5-chinese-addons, fcitx5-frontend-qt6 and dbus run this test)" >&2
    exit 77
}
command -v fcitx5 >/dev/null 2>&1 || skip "no fcitx5"
command -v dbus-run-session >/dev/null 2>&1 && command -v dbus-send >/dev/null 2>&1 || skip "no dbus-run-session"
[ -f /usr/share/fcitx5/inputmethod/pinyin.conf ] || skip "no pinyin engine for fcitx5"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -f "$plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so" ] || skip "no fcitx5 frontend for Qt 6"
for tool in xvfb-run icewm xdotool; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool is needed for this test (scripts/setup installs it)" >&2; exit 1; }
done

# The method's settings in a folder of the test's own: pinyin after the keyboard, switched on in every window.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/fcitx5"
cat >"$config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE
cat >"$config/fcitx5/config" <<'CONFIG'
[Behavior]
ActiveByDefault=True
ShareInputState=No
CONFIG
export XDG_CONFIG_HOME="$config" QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx

if [ -n "${ASAN_OPTIONS:-}" ]; then
    ASAN_OPTIONS=$(printf '%s' "$ASAN_OPTIONS" | sed 's/strict_string_checks=1/strict_string_checks=0/')
    export ASAN_OPTIONS
fi
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" dbus-run-session -- sh -c '
    icewm >/dev/null 2>&1 &
    manager=$!
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
    # KESTRUNE_IM_LOG names a file for the log of the method, when a run needs looking into.
    fcitx5 --verbose="*=5" --disable=wayland,kimpanel,notificationitem >"${KESTRUNE_IM_LOG:-/dev/null}" 2>&1 &
    method=$!
    # Serving once it owns its name on the session bus; asking it anything earlier would have the bus start
    # a second one, and this one would give up.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q "boolean true" && break
        sleep 0.1
    done
    sleep 1
    "$@"
    code=$?
    kill $method $manager 2>/dev/null
    exit $code' sh "$@"
