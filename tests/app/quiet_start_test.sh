#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as built, started on an X server (xvfb-run) as from a terminal
# and driven by the tests' driver plugin: a normal start, with the news and
# without, says nothing on stderr; a user who asks Qt for its diagnostics
# (QT_LOGGING_RULES, QT_DEBUG_PLUGINS, their own qtlogging.ini) gets them,
# and so does one who chose a GL integration of their own; a warning the
# program does not cause still shows.
#
# Usage: quiet_start_test.sh <program> <driver plugins> <languages>
set -euo pipefail
program=$1 driver=$2 languages=$3
source "$(dirname "${BASH_SOURCE[0]}")/../installation/installed.sh"

# A desktop session has its runtime folder; without one Qt says so, which is
# this test's environment, not the program.
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_LOGGING_RULES QT_LOGGING_CONF QT_DEBUG_PLUGINS QT_XCB_GL_INTEGRATION QT_QUICK_BACKEND QTWEBENGINE_CHROMIUM_FLAGS

# run <name> <environment settings...> -- [arguments...]: the program's
# stderr in $tmp/<name>/stderr, the driver's report in $tmp/<name>/report.
run() {
    local name=$1 work="$tmp/$1" code=0
    shift
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    mkdir -p "$work/config"
    ln -s "$languages" "$work/languages"
    # Only the program's stderr: xvfb-run and xauth have their own say.
    (cd "$work" && env "${settings[@]}" QT_PLUGIN_PATH="$driver" QT_QPA_GENERIC_PLUGINS=drawlarkdriver \
        DRAWLARK_DRIVER_TIMEOUT=60 timeout --kill-after=10 150 \
        xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'exec "$0" "$@" 2>stderr' "$program" "$@") \
        </dev/null >"$work/xvfb.log" 2>&1 || code=$?
    grep '^drawlark-driver: ' "$work/stderr" >"$work/report" || true
    if [ "$code" -ne 0 ] || ! grep -q '^drawlark-driver: drew ' "$work/report"; then
        tail -n 20 "$work/stderr" "$work/xvfb.log"
        fail "$name: the program did not draw and end (exit code $code)"
    fi
}

# said <name>: what the program said on stderr but for the driver's lines
# and what this test's environment makes the engine say: run as root, the
# tests start it with QTWEBENGINE_DISABLE_SANDBOX=1, which the engine
# acknowledges.
said() {
    grep -v '^drawlark-driver: ' "$tmp/$1/stderr" |
        if [ -n "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]; then grep -vxF 'Sandboxing disabled by user.'; else cat; fi || true
}

# quiet <name>: nothing said.
quiet() {
    local lines
    lines=$(said "$1")
    [ -z "$lines" ] || fail "$1: the program said:
$lines"
}

# says <name> <line>: that line among what was said.
says() {
    said "$1" | grep -qxF -- "$2" || fail "$1: no \"$2\" in:
$(said "$1")"
}

news_on='news in a web view (QWebEngineView)'
news_off='news in the quiet panel: The news is switched off.'
no_gl='QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled'
no_engine_gl='No suitable graphics backend found'

# A normal start, with the news (the engine starts; the page need not come)
# and without.
run on --
grep -qxF "drawlark-driver: $news_on" "$tmp/on/report" || fail "on: $(cat "$tmp/on/report")"
quiet on
run off -- --no-news
grep -qxF "drawlark-driver: $news_off" "$tmp/off/report" || fail "off: $(cat "$tmp/off/report")"
quiet off

# The user asks for diagnostics: all of them come back, the engine's account
# and both messages about the missing GL.
for asked in QT_LOGGING_RULES=qt.webenginecontext.info=true QT_DEBUG_PLUGINS=1; do
    name=${asked%%=*}
    run "$name" "$asked" --
    says "$name" 'qt.webenginecontext: '
    says "$name" 'GL Type: disabled'
    says "$name" "$no_gl"
    says "$name" "$no_engine_gl"
done

# The user turned the GL integration off: the program did not, so Qt's
# warnings about it are the user's to see, and so is the engine's account.
run user-gl QT_XCB_GL_INTEGRATION=none --
says user-gl "$no_gl"
says user-gl "$no_engine_gl"
says user-gl 'GL Type: disabled'

# A GL integration of the user's own: the engine's account of its graphics
# is not kept back.
run user-glx QT_XCB_GL_INTEGRATION=xcb_glx --
says user-glx 'qt.webenginecontext: '

# The user's own logging configuration file wins over the program's rule.
mkdir -p "$tmp/user-config/QtProject"
printf '[Rules]\nqt.webenginecontext.info=true\n' >"$tmp/user-config/QtProject/qtlogging.ini"
run user-ini XDG_CONFIG_HOME="$tmp/user-config" --
says user-ini 'qt.webenginecontext: '
says user-ini 'GL Type: disabled'

# A real problem, through the same default category as the message kept
# back: a style that does not exist.
run style -- --no-news -style nosuchstyle
says style "QApplication: invalid style override 'nosuchstyle' passed, ignoring it."
finish
