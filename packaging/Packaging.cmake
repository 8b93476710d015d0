# Installing the game and packaging it.
#
# `cmake --install BUILD [--prefix DIR]` lays the game out as a desktop expects it:
#   bin/orvane                                   the game, which finds its assets from its own place
#   share/orvane/                                the assets (rooms, prefabs, art, sound, fonts)
#   share/applications/orvane.desktop            the menu entry
#   share/icons/hicolor/NxN/apps/orvane.png      the icon in every size make_sprites draws
#   share/doc/orvane/copyright                   the licence
# `cpack -G DEB` in the build folder makes a Debian package of exactly that under /usr, its
# dependencies worked out from the libraries the binary links (dpkg-shlibdeps).

include(GNUInstallDirs)

install(TARGETS orvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
file(GLOB ORVANE_ICONS ${CMAKE_SOURCE_DIR}/assets/icons/orvane_*.png)
foreach(icon IN LISTS ORVANE_ICONS)
  string(REGEX REPLACE ".*orvane_([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orvane.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvane RENAME copyright)

set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "The Orvane developers")
set(CPACK_PACKAGE_CONTACT "The Orvane developers <orvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle platformer in the rooms of an old castle")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A young prince crosses 101 rooms of an old castle to find his brother: he\n"
  "walks, jumps, pushes rocks, rides elevators, swims, dodges saws, flames and\n"
  "knights, collects diamonds and coloured keys, and opens doors of the same\n"
  "colour. Played with the keyboard, the mouse, a touch screen or a gamepad.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
