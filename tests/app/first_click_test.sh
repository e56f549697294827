#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The first click on New series, at once after the splash screen closes, on a
# loaded machine: the program as built, with the news shown (the default), is
# started again and again on an X server with two busy loops beside it, while
# the news engine starts beside the main window. Half of the starts are
# clicked for real, through the X server (xdotool, XTest), at the points the
# tests' driver plugin names; the other half by the driver itself, with events
# it hands to the window. Every start must draw at its first click and end at
# Exit; the test counts the starts whose first click drew nothing.
#
# Usage: first_click_test.sh <program> <driver plugins> <languages> [starts]
set -euo pipefail
program=$1 driver=$2 languages=$3 starts=${4:-16}

# One X server for every start.
if [ -z "${FIRST_CLICK_ON_X:-}" ]; then
    exec env FIRST_CLICK_ON_X=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../installation/installed.sh"
command -v xdotool >/dev/null || { echo "FAIL: xdotool is needed (scripts/test.sh installs it)"; exit 1; }

export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

# The load: two loops that never sleep, for as long as the test runs.
spinners=()
stop_spinners() {
    local pid
    for pid in "${spinners[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf -- "$tmp"
}
trap stop_spinners EXIT
for _ in 1 2; do
    sh -c 'while :; do :; done' &
    spinners+=($!)
done

# start <n> <outside|inside>: one start in a folder of its own, with a fresh
# home and settings; "lost" when its first click on New series drew nothing.
start() {
    local n=$1 clicks=$2 work="$tmp/start-$1" pid done_clicks=0 line name x y result
    mkdir -p "$work/config" "$work/home"
    ln -s "$languages" "$work/languages"
    : >"$work/stderr"
    (cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_PLUGIN_PATH="$driver" \
        QT_QPA_GENERIC_PLUGINS=drawlarkdriver DRAWLARK_DRIVER_TIMEOUT=20 \
        DRAWLARK_DRIVER_CLICKS=$([ "$clicks" = outside ] && echo outside || echo inside) \
        exec timeout --kill-after=5 40 "$program" 2>"$work/stderr" </dev/null) &
    pid=$!
    # Each point the driver names is clicked as soon as it is named: the
    # splash screen's Close, New series as the main window comes up, Exit.
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$clicks" = outside ]; then
            while line=$(grep '^drawlark-driver: click ' "$work/stderr" | sed -n "$((done_clicks + 1))p") \
                && [ -n "$line" ]; do
                read -r name x y <<<"$(sed 's/^drawlark-driver: click \(.*\) at \([0-9-]*\) \([0-9-]*\)$/\1 \2 \3/' <<<"$line")"
                xdotool mousemove "$x" "$y" click 1
                done_clicks=$((done_clicks + 1))
            done
        fi
        sleep 0.01
    done
    wait "$pid" || true
    # A draw is told by the driver and kept in the history, after its header.
    if grep -q '^drawlark-driver: drew ' "$work/stderr" \
        && [ "$(cat "$work/config/history.csv" 2>/dev/null | wc -l)" -gt 1 ]; then
        result=drew
    else
        result=lost
    fi
    echo "start $n ($clicks clicks): $result"
    if [ "$result" = lost ]; then
        grep '^drawlark-driver: ' "$work/stderr" | tail -n 3
        return 1
    fi
}

lost=0 lost_outside=0 lost_inside=0
SECONDS=0
for n in $(seq 1 "$starts"); do
    clicks=$([ $((n % 2)) -eq 1 ] && echo outside || echo inside)
    if ! start "$n" "$clicks"; then
        lost=$((lost + 1))
        if [ "$clicks" = outside ]; then lost_outside=$((lost_outside + 1)); else lost_inside=$((lost_inside + 1)); fi
    fi
done
echo "first clicks lost: $lost of $starts starts (X clicks $lost_outside of $(((starts + 1) / 2)), driver's own $lost_inside of $((starts / 2))), two busy loops beside, ${SECONDS} s"
[ "$lost" -eq 0 ] || fail "a first click on New series drew nothing"
finish
