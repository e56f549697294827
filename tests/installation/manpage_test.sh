#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page as man-db and lintian read it: groff and man report nothing
# about it, lexgrog finds its whatis line, it has the usual sections, names
# the program's version, and documents every option the program's --help
# lists.
#
# Usage: manpage_test.sh <drawlark.1.gz> <program> <version>
set -euo pipefail
page=$1 program=$2 version=$3
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"

export LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
[ "$(gzip -dc "$page" | head -c 2)" = '.\' ] || fail "$page is no gzip-compressed troff file"

# What lintian runs: any message on stderr is a fault of the page.
man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$tmp/man.err" || fail "man -l $page failed"
[ ! -s "$tmp/man.err" ] || fail "man reports: $(cat "$tmp/man.err")"

whatis=$(lexgrog "$page") || fail "lexgrog finds no whatis line in $page"
[[ "$whatis" == *'"drawlark - '* ]] || fail "lexgrog: $whatis"

man -E UTF-8 -l "$page" 2>&1 | col -bx >"$tmp/page.txt"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'SEE ALSO'; do
    grep -qx "$section" "$tmp/page.txt" || fail "no section $section"
done
tail -n 1 "$tmp/page.txt" | grep -qF "Drawlark $version" || fail "the footer does not name Drawlark $version"

# Each option of the program's own help, in the OPTIONS section.
options=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' "$tmp/page.txt")
help=$(QT_QPA_PLATFORM=offscreen "$program" --help) || fail "$program --help failed"
listed=$(grep -oE '^ *-[^ ]*( *, *-[^ ]+)*' <<<"$help" | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
[ -n "$listed" ] || fail "no options found in the program's --help"
for option in $listed; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$options" || fail "OPTIONS does not describe $option"
done
finish
