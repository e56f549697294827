#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Drawlark and starts it, with any arguments given (--no-news, Qt's
# own options). The program reads config/ and languages/
# below its working directory, so it runs from the checkout's top folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/setup.sh"

ensure_packages "${packages[@]}"
build_project "$root/build"
cd "$root"
# The program never creates config/ itself; the settings are kept only where
# it exists.
mkdir -p config
allow_webengine_as_root
exec "$root/build/src/app/drawlark" "$@"
