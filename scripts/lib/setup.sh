# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: installs the Debian packages the build needs
# when any is missing, then configures and builds into the given folder.

packages=(
    cmake g++ make
    qt6-base-dev libgl-dev qt6-webengine-dev qt6-charts-dev
    # Opening links with the desktop's default programs.
    xdg-utils
    # Free stand-ins for the Windows fonts the windows ask for: Liberation is
    # metric-compatible with Arial, Comic Neue stands in for Comic Sans MS.
    fonts-liberation2 fonts-comic-neue fontconfig
    # Qt's own texts (message box buttons, the file dialog, an entry box's
    # menu) in the languages Debian translates them into.
    qt6-translations-l10n
)

ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Qt WebEngine refuses to start as root with its sandbox on. Only the scripts
# turn it off, and only for root; the program never does.
allow_webengine_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        export QTWEBENGINE_DISABLE_SANDBOX=1
    fi
}

build_project() {
    local dir="$1"; shift
    cmake -S "$root" -B "$dir" "$@"
    cmake --build "$dir" -j"$(nproc)"
}
