# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in build/ with cpack and checks it without ever
# installing it on this machine:
#  - its control fields: name, version (the project's), architecture, and
#    Depends: the libraries dpkg-shlibdeps found and the needs it cannot see;
#  - lintian reports no error, and no warning beyond those kept on purpose
#    (lintian_kept_warnings below; the README gives the reasons);
#  - "apt-get install --simulate" of the .deb plans it with nothing unmet or
#    removed. Dependencies this machine lacks are installed (they are
#    packages the project needs) with "apt-get satisfy"; drawlark never is;
#  - unpacked with "dpkg-deb -x" into a temporary folder: exactly the files
#    of the golden list below /usr, owned by root, launcher and program
#    executable, the menu entry, icon and metadata naming each other, and the
#    languages as in the checkout;
#  - the unpacked launcher (which finds the program and the languages from
#    its own location), started for a fresh user whose home has a blank in
#    its path: "--version", then a headless run in which the test driver
#    plugin closes the splash screen, draws once and clicks Exit; the program
#    found its news engine's plugin in the unpacked tree (the news strip holds
#    the engine's web view); the working folder it prepared links to the
#    unpacked languages.
# Not checked: that "drawlark" in PATH is /usr/bin/drawlark; that needs an
# installation. What this machine has of drawlark (dpkg's record, the files
# below /usr) must be the same after the check as before it.
#
# Writes only into build/ and into one mktemp -d folder, which is removed
# when the checks pass and kept for a look when one fails. Installing missing
# dependencies needs root, or sudo.
#
# Expects $root (the checkout) and a build in $root/build with the tests
# built; returns non-zero when a check fails.

package_fail() {
    echo "package check: $*" >&2
    return 1
}

# What this machine has of drawlark: dpkg's record, and the paths an
# installation puts in place with their inode, size and time.
drawlark_on_this_machine() {
    dpkg-query -W -f='dpkg: ${Status} ${Version}\n' drawlark 2>/dev/null || echo "dpkg: no record"
    # The news engine's plugin, where the golden list puts it below /usr.
    local engine
    engine=$(sed -n 's|^\(.*/libdrawlark_newsengine\.so\)$|/usr/\1|p' "$root/build/tests/installation/install-tree.txt")
    local path
    for path in /usr/bin/drawlark /usr/libexec/drawlark /usr/libexec/drawlark/drawlark /usr/share/drawlark ${engine:+"$engine"}; do
        if [ -e "$path" ] || [ -L "$path" ]; then
            stat -c '%n: %F, inode %i, %s bytes, changed %Z' -- "$path"
        else
            echo "$path: absent"
        fi
    done
}

# The control fields.
check_package_fields() {
    local build="$1" deb="$2"
    local package version arch depends project
    package=$(dpkg-deb -f "$deb" Package) && version=$(dpkg-deb -f "$deb" Version) &&
        arch=$(dpkg-deb -f "$deb" Architecture) && depends=$(dpkg-deb -f "$deb" Depends) ||
        package_fail "dpkg-deb cannot read the control fields of $deb" || return 1
    project=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
    echo "package check: $package $version $arch"
    echo "package check: Depends: $depends"
    [ "$package" = drawlark ] || package_fail "the package is named \"$package\"" || return 1
    [ -n "$project" ] && [ "$version" = "$project" ] ||
        package_fail "version $version, but the project is \"$project\"" || return 1
    [ "$arch" = "$(dpkg --print-architecture)" ] || package_fail "architecture $arch" || return 1
    [ "${deb##*/}" = "drawlark_${version}_$arch.deb" ] || package_fail "the file is named ${deb##*/}" || return 1
    # Found by dpkg-shlibdeps (Qt WebEngine only in the news engine's plugin),
    # and the needs it cannot see.
    local need
    for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginewidgets6 libqt6webenginecore6 \
                libqt6printsupport6 libqt6charts6 qt6-qpa-plugins xdg-utils fonts-liberation2 fonts-comic-neue \
                qt6-translations-l10n; do
        [[ ", $depends," == *", $need "* || ", $depends," == *", $need,"* ]] ||
            package_fail "Depends lacks $need" || return 1
    done
}

# The lintian warnings that stay, by tag; the README says why each is kept.
lintian_kept_warnings=()

# lintian's verdict on the .deb: no error, and only the kept warnings.
check_package_lintian() {
    local deb="$1" log="$2"
    local code=0
    lintian --fail-on none --tag-display-limit 0 "$deb" >"$log" 2>&1 || code=$?
    [ "$code" -eq 0 ] || { cat "$log" >&2; package_fail "lintian failed with exit code $code"; return 1; }
    sed 's/^/package check: lintian: /' "$log"
    local errors unexpected
    errors=$(grep '^E: ' "$log" || true)
    [ -z "$errors" ] || package_fail "lintian reports errors (log: $log)" || return 1
    unexpected=$(grep '^W: ' "$log" | awk '{ print $3 }' | sort -u |
                 grep -vxF -f <(printf '%s\n' "${lintian_kept_warnings[@]}" "") || true)
    [ -z "$unexpected" ] ||
        package_fail "lintian warnings that are not kept on purpose: $(paste -sd ' ' <<<"$unexpected")" || return 1
    echo "package check: lintian: no error, $(grep -c '^W: ' "$log" || true) kept warnings"
}

# apt-get takes a local package by a path with a slash; --reinstall plans it
# also where the same version is installed. The simulation changes nothing;
# it fails, or reports unmet dependencies, when a need of the package cannot
# be met from this machine's package sources. Installing drawlark must not
# remove anything.
simulate_install() {
    local deb="$1" log="$2"
    apt-get install --simulate --reinstall -q "$deb" >"$log" 2>&1 &&
        ! grep -qE '^E: |unmet dependencies|^Remv ' "$log" &&
        grep -q '^Inst drawlark ' "$log"
}

# The package is installable here, and each of its dependencies is installed
# afterwards (those missing by "apt-get satisfy" of its Depends field).
check_package_installable() {
    local deb="$1" depends="$2" logs="$3"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    local log="$logs/apt-simulate.log"
    if ! simulate_install "$deb" "$log"; then
        # Its dependencies may be missing from stale package lists.
        $sudo apt-get update -q >/dev/null
        simulate_install "$deb" "$log" ||
            { tail -n 30 "$log" >&2; package_fail "apt-get install --simulate $deb: not installable here (log: $log)"; return 1; }
    fi
    local missing
    missing=$(grep '^Inst ' "$log" | grep -v '^Inst drawlark ' | cut -d' ' -f2 | paste -sd ' ') || true
    if [ -n "$missing" ]; then
        echo "package check: installing the dependencies this machine lacks: $missing"
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get satisfy -y -q --no-install-recommends "$depends" \
                >"$logs/apt-satisfy.log" 2>&1 ||
            { tail -n 30 "$logs/apt-satisfy.log" >&2; package_fail "apt-get satisfy of the Depends field failed"; return 1; }
        simulate_install "$deb" "$log" ||
            { tail -n 30 "$log" >&2; package_fail "apt-get install --simulate $deb failed after apt-get satisfy"; return 1; }
        missing=$(grep '^Inst ' "$log" | grep -v '^Inst drawlark ' | cut -d' ' -f2 | paste -sd ' ') || true
        [ -z "$missing" ] || package_fail "still missing after apt-get satisfy: $missing" || return 1
    fi
    echo "package check: apt-get install --simulate: installable, every dependency is installed, nothing removed"
}

# Exactly the files of an installation, below /usr, owned by root; launcher
# and program executable.
check_package_files() {
    local deb="$1" tree="$2" golden="$3"
    local expected listed
    expected=$(grep -v '^#' "$golden" | grep . | sed 's|^|/usr/|' | LC_ALL=C sort)
    listed=$(cd "$tree" && find . ! -type d -printf '/%P\n' | LC_ALL=C sort)
    if [ "$expected" != "$listed" ]; then
        diff -u --label expected --label package <(printf '%s\n' "$expected") <(printf '%s\n' "$listed") >&2 || true
        package_fail "the package's files differ from $golden (- expected, + in the package)"
        return 1
    fi
    local path
    while IFS= read -r path; do
        [ -f "$tree$path" ] && [ ! -L "$tree$path" ] || package_fail "$path is not a plain file" || return 1
    done <<<"$listed"
    local owners
    owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
    [ -z "$owners" ] || { printf '%s\n' "$owners" >&2; package_fail "entries not owned by root/root"; return 1; }
    [ -x "$tree/usr/bin/drawlark" ] && [ -x "$tree/usr/libexec/drawlark/drawlark" ] ||
        package_fail "usr/bin/drawlark or usr/libexec/drawlark/drawlark is not executable" || return 1
    echo "package check: $(wc -l <<<"$listed") files, as in ${golden##*/}; launcher and program executable"
}

# The menu entry starts the command in PATH and names the shipped icon; the
# metadata names the entry; the languages are the checkout's.
check_package_entries() {
    local tree="$1"
    local desktop id
    desktop=$(find "$tree/usr/share/applications" -name '*.desktop')
    id=$(basename "$desktop" .desktop)
    grep -qx 'Exec=drawlark' "$desktop" || package_fail "$id.desktop: no Exec=drawlark" || return 1
    grep -qx "Icon=$id" "$desktop" || package_fail "$id.desktop: no Icon=$id" || return 1
    [ -f "$tree/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || package_fail "no icon $id.svg" || return 1
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$tree/usr/share/metainfo/$id.metainfo.xml" ||
        package_fail "the metadata does not launch $id.desktop" || return 1
    local language
    for language in "$root"/languages/*.lng "$root"/languages/games.txt; do
        cmp -s "$language" "$tree/usr/share/drawlark/languages/${language##*/}" ||
            package_fail "language ${language##*/} differs from the checkout's" || return 1
    done
    echo "package check: menu entry, icon $id.svg, metadata and languages as expected"
}

# Starts the launcher of the unpacked tree $1 from / for the user whose home
# is $2, headless, with the remaining arguments.
run_unpacked() {
    local tree="$1" home="$2"; shift 2
    [ -d "$home/runtime" ] || mkdir -p -m 0700 "$home/runtime"
    (
        cd /
        unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
        HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
            timeout --kill-after=10 120 "$tree/usr/bin/drawlark" "$@"
    ) </dev/null
}

# The unpacked program, started by a user with a fresh home (with a blank in
# its path) as the menu starts it: close the splash screen, New series, Exit.
check_package_runs() {
    local build="$1" deb="$2" tree="$3" scratch="$4"
    local version out
    version=$(dpkg-deb -f "$deb" Version)
    out=$(run_unpacked "$tree" "$scratch/home for version" --version 2>&1) ||
        package_fail "drawlark --version failed: $out" || return 1
    [ "$out" = "Drawlark $version" ] || package_fail "drawlark --version printed \"$out\"" || return 1

    local home="$scratch/fresh home" log="$scratch/drawlark.log" code=0
    mkdir "$home"
    QT_PLUGIN_PATH="$build/tests/driver/plugins" QT_QPA_GENERIC_PLUGINS=drawlarkdriver DRAWLARK_DRIVER_TIMEOUT=60 \
        run_unpacked "$tree" "$home" >"$log" 2>&1 || code=$?
    local drew
    drew=$(grep '^drawlark-driver: ' "$log" | grep -v ': loaded$' || true)
    echo "package check: the unpacked program: ${drew:-no report from the driver}, exit code $code"
    if [ "$code" -ne 0 ] || ! check_drawn_rows "$drew"; then
        tail -n 30 "$log" >&2
        package_fail "the unpacked program did not draw and exit cleanly (log: $log)"
        return 1
    fi
    grep -qx 'drawlark-driver: news in a web view (QWebEngineView)' <<<"$drew" ||
        package_fail "the unpacked program did not find its news engine (log: $log)" || return 1
    local work="$home/.local/share/drawlark" language
    [ -d "$work/config" ] || package_fail "the launcher made no $work/config" || return 1
    for language in "$root"/languages/*.lng "$root"/languages/games.txt; do
        [ "$(readlink -- "$work/languages/${language##*/}")" = "$tree/usr/share/drawlark/languages/${language##*/}" ] ||
            package_fail "no link to the unpacked ${language##*/} in $work/languages" || return 1
    done
    echo "package check: drawlark --version printed \"$out\"; the working folder links to the unpacked languages"
}

# The driver's report "drawlark-driver: drew a b c d e f + j / ...": two rows
# of six numbers in ascending order, each with a seventh that differs from
# them, all within 1 to 49, the range of a fresh start.
check_drawn_rows() {
    awk '
        /^drawlark-driver: drew / {
            line = substr($0, length("drawlark-driver: drew ") + 1)
            if (split(line, rows, " / ") != 2) { bad = 1; exit }
            for (r = 1; r <= 2; ++r) {
                if (split(rows[r], f, " ") != 8 || f[7] != "+") { bad = 1; exit }
                for (i = 1; i <= 8; ++i) {
                    if (i == 7) continue
                    if (f[i] !~ /^[0-9]+$/ || f[i] + 0 < 1 || f[i] + 0 > 49) { bad = 1; exit }
                    if (i > 1 && i < 7 && f[i] + 0 <= f[i - 1] + 0) { bad = 1; exit }
                    if (i < 7 && f[i] + 0 == f[8] + 0) { bad = 1; exit }
                }
            }
            found = 1
        }
        END { exit bad || !found }
    ' <<<"$1"
}

# The checks of the built package, in order; $scratch is the temporary folder.
check_built_package() {
    local build="$1" deb="$2" scratch="$3"
    check_package_fields "$build" "$deb" || return 1
    check_package_lintian "$deb" "$scratch/lintian.log" || return 1
    check_package_installable "$deb" "$(dpkg-deb -f "$deb" Depends)" "$scratch" || return 1
    local tree="$scratch/unpacked"
    mkdir "$tree" && dpkg-deb -x "$deb" "$tree" || package_fail "dpkg-deb -x $deb failed" || return 1
    echo "package check: unpacked into $tree"
    check_package_files "$deb" "$tree" "$build/tests/installation/install-tree.txt" || return 1
    check_package_entries "$tree" || return 1
    check_package_runs "$build" "$deb" "$tree" "$scratch" || return 1
}

check_debian_package() {
    local build="$root/build"
    allow_webengine_as_root

    local before
    before=$(drawlark_on_this_machine)
    if ! grep -qx 'dpkg: no record' <<<"$before"; then
        echo "package check: this machine has a drawlark package, left as it is:" \
            "$(grep '^dpkg: ' <<<"$before")"
    fi

    rm -f "$build"/drawlark_*.deb
    (cd "$build" && cpack -G DEB >cpack.log 2>&1) || { tail -n 30 "$build/cpack.log" >&2; package_fail "cpack -G DEB failed"; return 1; }
    local debs=("$build"/drawlark_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || package_fail "cpack made no single drawlark_*.deb" || return 1
    local deb="${debs[0]}"
    echo "package check: built ${deb##*/}"

    # The physical path: the launcher resolves its own location so, and the
    # language links are compared with it.
    local scratch
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/drawlark package.XXXXXX") && scratch=$(cd "$scratch" && pwd -P) ||
        package_fail "mktemp -d failed" || return 1
    local result=0
    check_built_package "$build" "$deb" "$scratch" || result=1

    local after
    after=$(drawlark_on_this_machine)
    if [ "$after" != "$before" ]; then
        diff -u --label before --label after <(printf '%s\n' "$before") <(printf '%s\n' "$after") >&2 || true
        package_fail "drawlark on this machine changed during the check"
        result=1
    else
        echo "package check: drawlark on this machine unchanged: $(grep '^dpkg: ' <<<"$after"), /usr/bin/drawlark $(
            [ -e /usr/bin/drawlark ] && echo present || echo absent)"
    fi

    if [ "$result" -eq 0 ]; then
        rm -rf -- "$scratch"
        echo "package check: passed"
    else
        echo "package check: failed; kept $scratch for a look" >&2
    fi
    return "$result"
}
