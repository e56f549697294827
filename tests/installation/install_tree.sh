#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build below a temporary prefix and compares the installed files
# with the golden list. The launcher and the program must be executable (and
# nothing else), the launcher a shell script the shell can read.
#
# Usage: install_tree.sh <cmake> <build folder> <golden list> <launcher> <program>
# (launcher and program relative to the prefix)
set -euo pipefail
cmake=$1 build=$2 golden=$3 launcher=$4 program=$5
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
finish
