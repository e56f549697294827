#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's and the manual's pictures (docs/mainform.png,
# docs/history.png, docs/season.png, docs/odds.png, docs/chart.png,
# docs/columns.png, docs/about.png, docs/conditions.png, docs/stars.png,
# docs/tiers.png) of the program under a virtual X server: the main window
# after a draw seeded by a name, the history window after a check and, after
# an import of official draws, its season, odds and chart tabs, the dialog
# that names a file's columns, the About window, the conditions dialog, and a
# EuroMillions draw with its stars and its Odds tab after a check.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/setup.sh"

ensure_packages "${packages[@]}" xvfb xauth
build_project "$root/build"
allow_webengine_as_root
mkdir -p "$root/docs"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build/tests/drawlark_screenshots" "$root/docs"
