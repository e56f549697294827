# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by "cpack -G DEB" in the build folder: what
# "cmake --install" puts below /usr, stripped, with the shared libraries the
# program links found by dpkg-shlibdeps (from dpkg-dev).
set(CPACK_PACKAGE_NAME drawlark)
set(CPACK_PACKAGE_VENDOR "The Drawlark developers")
set(CPACK_PACKAGE_CONTACT "The Drawlark developers <${DRAWLARK_CONTACT}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${DRAWLARK_SITE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "proposes lottery numbers")
set(CPACK_PACKAGE_DESCRIPTION [[
Drawlark draws two series of six distinct numbers, each with a seventh
number (the Jolly number, or instead a ball in a random colour), and shows
them as two rows of numbered balls in ascending order. A draw can be
narrowed by one condition: numbers that must appear, only even or only odd
numbers, or a series derived from a name or word.

Each user's settings and language files are kept in
$XDG_DATA_HOME/drawlark (by default ~/.local/share/drawlark), which the
command drawlark prepares before it starts the program there.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps those in /usr/games with their manual pages in
# section 6, while drawlark is a command of /usr/bin with a page in section 1.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The control files with the modes Debian's own tools give them (0644).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What the program needs at run time beyond the libraries it links: Qt's
# platform plugins, xdg-open for the links, the fonts that stand in for
# Arial and Comic Sans MS, and Qt's own texts in the languages Debian
# translates them into.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, xdg-utils, fonts-liberation2, fonts-comic-neue, qt6-translations-l10n")
# Print sends its page to the default printer through CUPS.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")

include(CPack)
