# `make deb` (cpack -G DEB): one Debian package, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarrow)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Velmora office IT <it@velmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sales-office program: customers, delivery notes, payment requests")
set(CPACK_PACKAGE_DESCRIPTION "Quarrow keeps a factory's customers, writes and prints delivery
notes, gathers open notes into payment requests and shows each month's takings
and the receivables by age. It works on a built-in SQLite database or on a
PostgreSQL server shared by several office computers; quarrow-cli prints,
exports and imports without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Linked libraries come from dpkg-shlibdeps; our own ones in lib/quarrow are part of the package (the
# folder is relative to the staging tree, where dpkg-shlibdeps runs).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ".${CPACK_PACKAGING_INSTALL_PREFIX}/${QUARROW_INSTALL_LIBDIR}")
# What no linked library names: the Qt database drivers and the libpq behind them (loaded at run time),
# the Chinese translation of Qt's own dialogs, and the fonts of the screens and printed documents.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
    libqt6sql6-sqlite libqt6sql6-psql libpq5 qt6-translations-l10n
    fonts-wqy-zenhei fonts-wqy-microhei fonts-arphic-ukai fonts-liberation)
include(CPack)
