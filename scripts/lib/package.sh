# Builds the Debian package in build/ with cpack, installs it with apt-get
# (which brings its dependencies), checks what it installed, runs the
# installed program headless through /usr/bin/drawlark (the test driver
# plugin closes the splash screen, draws once and clicks Exit), then removes
# the package again. Needs root, or sudo.
#
# Expects $root (the checkout) and a build in $root/build with the tests
# built; returns non-zero when a check fails.

package_fail() {
    echo "package check: $*" >&2
    return 1
}

# The checks of the installed package; the caller removes it afterwards.
check_installed_package() {
    local build="$1" deb="$2"
    local golden="$build/tests/installation/install-tree.txt"

    local status version depends
    status=$(dpkg-query -W -f='${Status}' drawlark 2>/dev/null) || true
    [ "$status" = "install ok installed" ] || package_fail "dpkg -s drawlark: status \"$status\"" || return 1
    version=$(dpkg-query -W -f='${Version}' drawlark)
    depends=$(dpkg-query -W -f='${Depends}' drawlark)
    echo "package check: drawlark $version installed from ${deb##*/}"
    echo "package check: Depends: $depends"
    [ "$version" = "$(dpkg-deb -f "$deb" Version)" ] || package_fail "installed version $version" || return 1
    # Found by dpkg-shlibdeps, and the needs it cannot see.
    local need
    for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginewidgets6 \
                libqt6printsupport6 qt6-qpa-plugins xdg-utils fonts-liberation2 fonts-comic-neue; do
        [[ ", $depends," == *", $need "* || ", $depends," == *", $need,"* ]] ||
            package_fail "Depends lacks $need" || return 1
    done

    # Exactly the files of an installation, below /usr.
    local expected listed
    expected=$(grep -v '^#' "$golden" | grep . | sed 's|^|/usr/|' | LC_ALL=C sort)
    listed=$(dpkg-query -L drawlark | while IFS= read -r path; do
        [ -d "$path" ] || printf '%s\n' "$path"
    done | LC_ALL=C sort)
    if [ "$expected" != "$listed" ]; then
        diff -u --label expected --label package <(printf '%s\n' "$expected") <(printf '%s\n' "$listed") >&2 || true
        package_fail "the package's files differ from $golden (- expected, + in the package)"
        return 1
    fi
    local path
    while IFS= read -r path; do
        [ -f "$path" ] || package_fail "$path is not on disk" || return 1
    done <<<"$listed"
    [ -x /usr/bin/drawlark ] && [ -x /usr/libexec/drawlark/drawlark ] ||
        package_fail "/usr/bin/drawlark or /usr/libexec/drawlark/drawlark is not executable" || return 1
    command -v drawlark | grep -qx /usr/bin/drawlark || package_fail "drawlark is not /usr/bin/drawlark in PATH" || return 1

    # The menu entry starts the command in PATH and names the installed icon;
    # the metadata names the entry.
    local desktop id
    desktop=$(grep '^/usr/share/applications/.*\.desktop$' <<<"$listed")
    id=$(basename "$desktop" .desktop)
    grep -qx 'Exec=drawlark' "$desktop" || package_fail "$desktop: no Exec=drawlark" || return 1
    grep -qx "Icon=$id" "$desktop" || package_fail "$desktop: no Icon=$id" || return 1
    [ -f "/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || package_fail "no icon $id.svg" || return 1
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "/usr/share/metainfo/$id.metainfo.xml" ||
        package_fail "the metadata does not launch $id.desktop" || return 1
    local language
    for language in "$root"/languages/*.lng; do
        cmp -s "$language" "/usr/share/drawlark/languages/${language##*/}" ||
            package_fail "language ${language##*/} not installed as shipped" || return 1
    done

    local out
    out=$(QT_QPA_PLATFORM=offscreen drawlark --version) || package_fail "drawlark --version failed" || return 1
    [ "$out" = "Drawlark $version" ] || package_fail "drawlark --version printed \"$out\"" || return 1

    # The installed program, started as the menu starts it, by a user with a
    # fresh home (with a blank in its path): close the splash screen, New
    # series, Exit.
    local home log code=0
    home=$(mktemp -d "${TMPDIR:-/tmp}/drawlark home.XXXXXX")
    log="$home.log"
    mkdir -m 0700 "$home/runtime"
    (
        cd /
        unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
        HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
        QT_PLUGIN_PATH="$build/tests/driver/plugins" QT_QPA_GENERIC_PLUGINS=drawlarkdriver \
        DRAWLARK_DRIVER_TIMEOUT=60 \
            timeout --kill-after=10 120 /usr/bin/drawlark
    ) >"$log" 2>&1 </dev/null || code=$?
    local drew
    drew=$(grep '^drawlark-driver: ' "$log" | grep -v ': loaded$' || true)
    echo "package check: the installed program: ${drew:-no report from the driver}, exit code $code"
    if [ "$code" -ne 0 ] || ! check_drawn_rows "$drew"; then
        tail -n 30 "$log" >&2
        package_fail "the installed program did not draw and exit cleanly (log: $log)"
        return 1
    fi
    local work="$home/.local/share/drawlark"
    [ -d "$work/config" ] || package_fail "the launcher made no $work/config" || return 1
    for language in "$root"/languages/*.lng; do
        [ "$(readlink -- "$work/languages/${language##*/}")" = "/usr/share/drawlark/languages/${language##*/}" ] ||
            package_fail "no link to the shipped ${language##*/} in $work/languages" || return 1
    done
    rm -rf -- "$home" "$log"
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

check_debian_package() {
    local build="$root/build"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    allow_webengine_as_root

    rm -f "$build"/drawlark_*.deb
    (cd "$build" && cpack -G DEB >cpack.log 2>&1) || { tail -n 30 "$build/cpack.log" >&2; package_fail "cpack -G DEB failed"; return 1; }
    local debs=("$build"/drawlark_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || package_fail "cpack made no single drawlark_*.deb" || return 1
    local deb="${debs[0]}"
    echo "package check: built ${deb##*/}"

    # apt-get takes a local package by a path with a slash; --reinstall puts
    # this build in place of an installed package of the same version.
    local install=(env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall "$deb")
    if ! $sudo "${install[@]}" >"$build/apt-install.log" 2>&1; then
        # Its dependencies may be missing from stale package lists.
        $sudo apt-get update -q >/dev/null
        $sudo "${install[@]}" >"$build/apt-install.log" 2>&1 ||
            { tail -n 30 "$build/apt-install.log" >&2; package_fail "apt-get install $deb failed"; return 1; }
    fi

    local result=0
    check_installed_package "$build" "$deb" || result=1

    $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q drawlark >"$build/apt-remove.log" 2>&1 ||
        { tail -n 30 "$build/apt-remove.log" >&2; package_fail "apt-get purge drawlark failed"; return 1; }
    if dpkg-query -W -f='${Status}' drawlark 2>/dev/null | grep -q 'ok installed' ||
            [ -e /usr/bin/drawlark ] || [ -e /usr/libexec/drawlark ] || [ -e /usr/share/drawlark ]; then
        package_fail "drawlark is still installed after apt-get purge"
        return 1
    fi
    echo "package check: removed again, /usr/bin/drawlark is gone"
    [ "$result" -eq 0 ] && echo "package check: passed"
    return "$result"
}
