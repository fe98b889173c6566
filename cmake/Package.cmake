# The Debian package: `cpack --config <build>/CPackConfig.cmake` (scripts/package does it in a release
# build) makes kestrune_<version>_<arch>.deb from what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrune)
set(KESTRUNE_PACKAGE_MAINTAINER "Kestrune <kestrune@kestrune.org>" CACHE STRING
    "Who the Debian package names as its maintainer")
set(CPACK_PACKAGE_CONTACT ${KESTRUNE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quick-launch catalogue of shortcuts in named groups")
# Lines as Debian shows them; CPack indents each one into the control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kestrune keeps shortcuts to programs, documents and folders in named groups,\n"
    "shown as tabs over a list of large icons, and opens them with a double click.\n"
    "It creates shortcuts in bulk by scanning a folder tree, cleans out those whose\n"
    "targets are gone, keeps the ten most used one click away and opens a list of\n"
    "them at every start. Its interface is in Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KESTRUNE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program links are found by dpkg-shlibdeps; the system's Qt and GLib serve, none is
# bundled. What Qt loads only at run time is named here: the SQLite driver that holds the catalogue.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# Not needed to start, but what the program counts on to look right: the icon theme it falls back to for
# file and folder pictures, a font with Chinese characters, and Qt's own texts in Chinese; and to work on
# every desktop: Qt's Wayland plugin (else a Wayland session runs it through XWayland) and an input method
# that reaches a Qt 6 program, which typing Chinese into the find needs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "adwaita-icon-theme, fonts-noto-cjk, qt6-translations-l10n, qt6-wayland, fcitx5-frontend-qt6 | ibus")

include(CPack)
