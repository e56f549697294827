#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs read_tree.py once per language, each in a private D-Bus session (which
# starts the AT-SPI bus when the reader asks for it) on a private X display.
# Everything the run writes stays in a temporary folder, removed at the end.
#
# usage: screenreader.sh <readerwindows> <read_tree.py> <language>...
set -euo pipefail
program=$1
script=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export HOME=$work TMPDIR=$work XDG_RUNTIME_DIR=$work/runtime
export XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY

status=0
for language in "$@"; do
    # timeout ends the whole group: the bus, the display, the reader, the program.
    timeout -k 10 180 dbus-run-session -- \
        xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 "$script" "$program" "$language" || status=1
done
exit $status
