#!/usr/bin/env bash
# Builds Drawlark and runs every test headless. Exits non-zero when a test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/setup.sh"

# The tests also print to a real PDF printer, open links through a real
# desktop opener under a virtual X server, read the printed PDF, and fuzz the
# readers with clang's libFuzzer. They validate the desktop entry and the
# AppStream metadata, and build the Debian package (dpkg-shlibdeps finds its
# library dependencies).
test_packages=(cups printer-driver-cups-pdf poppler-utils xvfb xauth openssl clang libclang-rt-14-dev
               desktop-file-utils appstream dpkg-dev)
ensure_packages "${packages[@]}" "${test_packages[@]}"
build_project "$root/build"
source "$root/scripts/lib/printer.sh"
start_pdf_printer
allow_webengine_as_root

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
cd "$root/build"
ctest --output-on-failure --timeout 600

echo "The Debian package, installed and run:"
source "$root/scripts/lib/package.sh"
check_debian_package

echo "Again with the address and undefined-behaviour sanitizers:"
source "$root/scripts/lib/sanitize.sh"
run_sanitized_tests

source "$root/scripts/lib/fuzz.sh"
run_fuzzers
