# The Debian package: `cpack` in a Release build folder (./run --package) writes
# vozirod_<version>_<arch>.deb. The library dependencies come from dpkg-shlibdeps; the
# packages below are what the program needs at run time without linking to them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vozirod)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "vozirOD")
set(CPACK_PACKAGE_CONTACT "vozirOD developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cash book and deposit books for a club or small office treasurer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A cash book and deposit book for the treasurer of a neighbourhood association, a children's\n\
club, a parents' association or a small office: balances, monthly totals and carry-overs\n\
are calculated, rows sorted and totalled by account, books printed on A4 paper or on\n\
continuous forms. Books are Shift JIS comma-separated files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's X11 platform plugin (a window needs one); the IPA fonts stand in for the Windows
# fonts named in books and settings, through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho, fontconfig")
# Qt's own dialogs in Japanese; a native Wayland window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
