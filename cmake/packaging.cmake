# The Debian package, built with `cpack -G DEB` from a build of the program: everything the
# install rules put under /usr, with its dependencies read from the binary's shared libraries.

set(CPACK_PACKAGE_NAME tapwise)
set(CPACK_PACKAGE_VENDOR "The Tapwise developers")
set(CPACK_PACKAGE_CONTACT "The Tapwise developers <tapwise@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-typing trainer")
# The lines stay under 80 characters, for the terminals that package tools show them on.
set(CPACK_PACKAGE_DESCRIPTION
    "Tapwise shows an on-screen keyboard whose keys are framed in the colour of
the finger that strikes them, starts you on F and J, and builds short drill
words from the keys you know plus the two keys you have lately been slowest
on. It shows your speed and accuracy after every word and brings in new keys
as you get faster.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font; the desktop draws everything else.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# The native Wayland platform, where the desktop runs Wayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# Folders the system owns are left to it, so that installing and removing the package touches
# only the package's own files.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
