#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as built, driven by the tests' driver plugin in a working folder
# of its own, with the news on, switched off (config/news.cfg, --no-news) and
# without its news engine's plugin: the news strip holds the web view or the
# quiet panel with its note, and Qt WebEngine is mapped and has processes
# only when the news is on. --no-news leaves the kept choice as it is.
#
# Usage: news_switch_test.sh <program> <driver plugins> <languages>
set -euo pipefail
program=$1 driver=$2 languages=$3
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"

# run <name> <program> <news.cfg content or -> [arguments...]: the driver's
# report of the run in $tmp/<name>/report.
run() {
    local name=$1 binary=$2 kept=$3
    shift 3
    local work="$tmp/$name" code=0
    mkdir -p "$work/config"
    ln -s "$languages" "$work/languages"
    [ "$kept" = - ] || printf '%s' "$kept" >"$work/config/news.cfg"
    (cd "$work" && QT_PLUGIN_PATH="$driver" QT_QPA_GENERIC_PLUGINS=drawlarkdriver DRAWLARK_DRIVER_TIMEOUT=60 \
        timeout --kill-after=10 120 "$binary" "$@") </dev/null >"$work/run.log" 2>&1 || code=$?
    grep '^drawlark-driver: ' "$work/run.log" >"$work/report" || true
    if [ "$code" -ne 0 ] || ! grep -q '^drawlark-driver: drew ' "$work/report"; then
        tail -n 20 "$work/run.log"
        fail "$name: the program did not draw and end (exit code $code)"
    fi
}

# expect <name> <line>: the report holds the line.
expect() {
    grep -qxF "drawlark-driver: $2" "$tmp/$1/report" || fail "$1: no \"$2\" in: $(cat "$tmp/$1/report")"
}

run on "$program" -
expect on 'news in a web view (QWebEngineView)'
grep -qE '^drawlark-driver: web engine mapped, [1-9][0-9]* processes$' "$tmp/on/report" ||
    fail "on: the web engine neither mapped nor running: $(cat "$tmp/on/report")"

run kept-off "$program" $'off\n'
expect kept-off 'news in the quiet panel: The news is switched off.'
expect kept-off 'web engine not mapped, 0 processes'

run no-news "$program" $'on\n' --no-news
expect no-news 'news in the quiet panel: The news is switched off.'
expect no-news 'web engine not mapped, 0 processes'
[ "$(cat "$tmp/no-news/config/news.cfg")" = on ] || fail "no-news: --no-news changed the kept choice"

# The program alone, away from the plugin it finds by its own place.
mkdir "$tmp/alone"
cp "$program" "$tmp/alone/drawlark"
run no-engine "$tmp/alone/drawlark" -
expect no-engine 'news in the quiet panel: The news cannot be shown now.'
expect no-engine 'web engine not mapped, 0 processes'
grep -q 'drawlark: no news: ' "$tmp/no-engine/run.log" || fail "no-engine: the program did not say why there is no news"
finish
