# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs the whole test suite there. Any report fails a test:
# undefined behaviour aborts at once, and LeakSanitizer reports at exit.
run_sanitized_tests() {
    local dir="$root/build-asan"
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAWLARK_SANITIZE=ON >/dev/null
    cmake --build "$dir" -j"$(nproc)" >/dev/null
    # Chromium, inside Qt WebEngine, deletes some objects through a base of
    # another size; that check is off, as it cannot be limited to one library.
    # The leaks suppressed are listed, with their reasons, in lsan.supp. The
    # soak runs a tenth of its length: leaks show after a few rounds already.
    (
        cd "$dir"
        ASAN_OPTIONS=new_delete_type_mismatch=0 \
        LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=print_stacktrace=1 \
        DRAWLARK_SOAK_SCALE=0.1 \
            ctest --output-on-failure --timeout 900
    )
}
