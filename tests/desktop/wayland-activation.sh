#!/bin/sh
# Kestrune's hand-over on a Wayland desktop, sway without a screen: a window of another Kestrune (another
# state folder) is put in front, then `kestrune --toggle` asks for the first window twice. Without an
# activation token the compositor must leave the focus where it is; with a token that the compositor gave,
# as a launcher passes one to what it starts, the window must take the focus. sway refuses to run as root,
# so a root caller runs the desktop as nobody. Exits 77, which CTest counts as skipped, where sway, Qt's
# Wayland plugin or the token client (built where the Wayland development files are) is missing.
#   wayland-activation.sh KESTRUNE-PROGRAM QT-PLUGIN-FOLDER TOKEN-PROGRAM
program=${1:?usage: wayland-activation.sh KESTRUNE-PROGRAM QT-PLUGIN-FOLDER TOKEN-PROGRAM}
plugins=$2
tokens=$3
skip() {
    echo "skipped: $1 (sway, qt6-wayland, libwayland-dev and wayland-protocols run this test)" >&2
    exit 77
}

if [ "${4:-}" != as-user ]; then
    command -v sway >/dev/null 2>&1 || skip "no sway"
    [ -e "$plugins/platforms/libqwayland-generic.so" ] || skip "no Wayland plugin for Qt"
    [ -n "$tokens" ] && [ -x "$tokens" ] || skip "no activation token client"
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    if [ "$(id -u)" -ne 0 ]; then
        sh "$0" "$program" "$plugins" "$tokens" as-user "$root"
        exit $?
    fi
    # What nobody runs must be where nobody can read it, and what it writes, in a folder it owns.
    chmod 755 "$root"
    cp "$program" "$root/kestrune" && cp "$tokens" "$root/activation-token" && cp "$0" "$root/test.sh" || exit 1
    mkdir "$root/work" && chown nobody:nogroup "$root/work" || exit 1
    # So must the sanitizers' suppression files, where the caller names them.
    for var in LSAN_OPTIONS UBSAN_OPTIONS; do
        eval "options=\${$var:-}"
        file=$(printf '%s' "$options" | tr ':' '\n' | sed -n 's/^suppressions=//p')
        if [ -n "$file" ]; then
            cp "$file" "$root/$var.supp" || exit 1
            options=$(printf '%s' "$options" | tr ':' '\n' | sed "s|^suppressions=.*|suppressions=$root/$var.supp|" |
                paste -sd:)
            export "$var=$options"
        fi
    done
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        sh "$root/test.sh" "$root/kestrune" "$plugins" "$root/activation-token" as-user "$root/work"
    exit $?
fi

work=$5
fail() {
    echo "FAIL: $1" >&2
    for log in "$work"/*.log; do
        echo "--- $log" >&2
        tail -n 20 "$log" >&2
    done
    exit 1
}
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$work/a" "$work/b" && mkdir -m 700 "$XDG_RUNTIME_DIR" || exit 1
# A window asked for takes the focus when its request is granted (sway's own default marks it urgent).
printf 'xwayland disable\nfocus_on_window_activation focus\n' >"$work/sway.config"
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
sway=$!
trap 'kill $first $second $sway 2>/dev/null; wait 2>/dev/null' EXIT

# Waits up to thirty seconds for a condition given as a command (a sanitizer build on a busy machine starts
# slowly).
await() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -lt 300 ] || return 1
        sleep 0.1
    done
}
desktop_up() {
    SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1)
    [ -n "$SWAYSOCK" ] && [ -S "$XDG_RUNTIME_DIR/wayland-1" ]
}
await desktop_up || fail "sway did not start"
export SWAYSOCK WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM=wayland LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=

# The process whose window has the focus; nothing when none has.
focused() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
print(next((str(n["pid"]) for n in walk(json.load(sys.stdin)) if n.get("focused") and n.get("pid")), ""))'
}
has_focus() { [ "$(focused)" = "$1" ]; }

KESTRUNE_HOME="$work/a" "$program" >"$work/first.log" 2>&1 &
first=$!
await has_focus $first || fail "the first window was not shown"
KESTRUNE_HOME="$work/b" "$program" >"$work/second.log" 2>&1 &
second=$!
await has_focus $second || fail "the other window did not come to the front"

KESTRUNE_HOME="$work/a" "$program" --toggle || fail "--toggle without a token failed"
# Time for a request that was wrongly granted to show.
sleep 1
has_focus $second || fail "the window took the focus without a token (focus on $(focused))"

token=$("$tokens") || fail "the compositor gave no token"
XDG_ACTIVATION_TOKEN=$token KESTRUNE_HOME="$work/a" "$program" --toggle || fail "--toggle with a token failed"
await has_focus $first || fail "the window did not take the focus with a token (focus on $(focused))"
echo "PASS: the window asked for takes the focus with the token of the start that asked, and only with it"
