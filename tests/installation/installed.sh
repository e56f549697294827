# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the tests of an installation: a temporary folder that goes at
# exit, installing the build below a prefix, and reporting failed checks.

tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# install_build <cmake> <build folder> <prefix>
install_build() {
    if ! env -u DESTDIR "$1" --install "$2" --prefix "$3" >"$tmp/install.log" 2>&1; then
        cat "$tmp/install.log"
        echo "FAIL: cmake --install $2 --prefix $3"
        exit 1
    fi
}

# Ends the test: non-zero when a check failed.
finish() {
    [ "$failed" -eq 0 ] || exit 1
    echo "passed"
}
