#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build below a temporary prefix and compares the installed files
# with the golden list. The launcher and the program must be executable (and
# nothing else), the launcher a shell script the shell can read. Then, with
# the tree moved elsewhere, the program started through the launcher finds
# the news engine's plugin from where it is: driven by the tests' driver
# plugin, it draws, and its news strip holds the engine's web view.
#
# Usage: install_tree.sh <cmake> <build folder> <golden list> <launcher> <program> <driver plugins>
# (launcher and program relative to the prefix)
set -euo pipefail
cmake=$1 build=$2 golden=$3 launcher=$4 program=$5 driver=$6
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"

prefix="$tmp/prefix"
install_build "$cmake" "$build" "$prefix"

expected=$(grep -v '^#' "$golden" | grep . | LC_ALL=C sort)
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$expected" != "$installed" ]; then
    diff -u --label expected --label installed <(printf '%s\n' "$expected") <(printf '%s\n' "$installed") || true
    fail "the installed files differ from $golden"
fi

executables=$(cd "$prefix" && find . -type f -perm /111 | sed 's|^\./||' | LC_ALL=C sort)
[ "$executables" = "$(printf '%s\n' "$launcher" "$program" | LC_ALL=C sort)" ] ||
    fail "executable files: $(printf '%s ' $executables)- expected $launcher and $program"
[ "$(head -n 1 "$prefix/$launcher")" = "#!/bin/sh" ] ||
    fail "$launcher does not start with #!/bin/sh"
sh -n "$prefix/$launcher" || fail "$launcher is no valid shell script"
[ "$(head -c 4 "$prefix/$program" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "$program is no ELF program"

moved="$tmp/moved tree"
mv "$prefix" "$moved"
mkdir "$tmp/home" "$tmp/runtime"
chmod 0700 "$tmp/runtime"
code=0
(cd / && HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$driver" \
    QT_QPA_GENERIC_PLUGINS=drawlarkdriver DRAWLARK_DRIVER_TIMEOUT=60 \
    timeout --kill-after=10 120 env -u XDG_DATA_HOME "$moved/$launcher") </dev/null >"$tmp/run.log" 2>&1 || code=$?
report=$(grep '^drawlark-driver: ' "$tmp/run.log" || true)
if [ "$code" -ne 0 ] || ! grep -q '^drawlark-driver: drew ' <<<"$report" ||
        ! grep -qx 'drawlark-driver: news in a web view (QWebEngineView)' <<<"$report"; then
    tail -n 20 "$tmp/run.log"
    fail "the moved installation did not draw with its news engine (exit code $code)"
fi
finish
