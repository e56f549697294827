#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Drawlark and runs every test headless. Exits non-zero when a test fails.
#   bash scripts/test.sh           the whole run: the test suite, the Debian
#                                  package, the sanitizers and the fuzzers
#   bash scripts/test.sh --quick   the test suite alone, for a fast loop
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

usage() {
    echo "usage: bash scripts/test.sh [--quick]"
    echo "  --quick  build and run the test suite only: no Debian package, sanitizers or fuzzers"
}

quick=false
for arg in "$@"; do
    case "$arg" in
        --quick) quick=true ;;
        -h|--help) usage; exit 0 ;;
        *) echo "test.sh: unknown argument \"$arg\"" >&2; usage >&2; exit 2 ;;
    esac
done

source "$root/scripts/lib/setup.sh"

# The tests also print to a real PDF printer, open links through a real
# desktop opener under a virtual X server, read the printed PDF, validate the
# desktop entry and the AppStream metadata, render the manual page as man-db
# does, and check the layers of src/ with a Python script; a screen reader's
# view is read through AT-SPI in a private D-Bus session, with Debian's Python
# and pyatspi; xdotool clicks the program for real on the virtual X server.
test_packages=(cups printer-driver-cups-pdf poppler-utils xvfb xauth xdotool openssl
               desktop-file-utils appstream man-db groff-base bsdextrautils python3
               python3-pyatspi at-spi2-core dbus dbus-daemon)
# The whole run also fuzzes the readers with clang's libFuzzer and builds the
# Debian package (dpkg-shlibdeps finds its library dependencies, lintian
# checks it).
if ! $quick; then
    test_packages+=(clang libclang-rt-14-dev dpkg-dev lintian)
fi
ensure_packages "${packages[@]}" "${test_packages[@]}"
build_project "$root/build"
source "$root/scripts/lib/printer.sh"
start_pdf_printer
allow_webengine_as_root

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
cd "$root/build"
ctest --output-on-failure --timeout 600

if $quick; then
    echo "Quick run: the test suite passed; the Debian package, the sanitizers and the fuzzers did not run."
    exit 0
fi

echo "The Debian package, checked and run unpacked, without installing it:"
source "$root/scripts/lib/package.sh"
check_debian_package

echo "Again with the address and undefined-behaviour sanitizers:"
source "$root/scripts/lib/sanitize.sh"
run_sanitized_tests

source "$root/scripts/lib/fuzz.sh"
run_fuzzers
