# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets of the readers with clang, libFuzzer and the
# address and undefined-behaviour sanitizers, and runs each for a while from
# a copy of its committed corpus (new inputs stay out of the checkout).
# Fails, showing the input, when a target crashes or breaks its property.
run_fuzzers() {
    local dir="$root/build-fuzz"
    local seconds="${DRAWLARK_FUZZ_SECONDS:-60}"
    CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -DDRAWLARK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$dir" -j"$(nproc)" >/dev/null
    local target work
    for target in settings language textvalue history games exclusions season; do
        work=$(mktemp -d)
        cp "$root/tests/fuzz/corpus/$target/"* "$work/"
        if ! "$dir/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=4096 \
                -artifact_prefix="$work/" "$work" >"$work/log" 2>&1; then
            echo "fuzz target $target failed; its input is below and in $work:"
            tail -n 40 "$work/log"
            return 1
        fi
        echo "fuzz target $target: $(grep -E '^Done' "$work/log"), no failure"
        rm -rf "$work"
    done
}
