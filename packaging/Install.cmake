# What `cmake --install` puts under its prefix, and the Debian package `cpack -G DEB` makes of it.
# The installed game finds its assets at ../share/zembrit from its executable
# (SdlFolders::Assets), so the places are fixed here rather than taken from GNUInstallDirs. One
# identifier, the application's, names the desktop entry, the icon and the AppStream metadata.
set(ZEMBRIT_LICENSE "LicenseRef-proprietary" CACHE STRING
    "The game's licence as an SPDX expression, for its AppStream metadata")
set(ZEMBRIT_PACKAGE_MAINTAINER "The Zembrit developers <dev@zembrit.vn>" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")

set(ZEMBRIT_SHARE_DIR share/zembrit)
set(ZEMBRIT_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS zembrit RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${ZEMBRIT_SHARE_DIR})
install(FILES ${ZEMBRIT_FONT_REGULAR} ${ZEMBRIT_FONT_BOLD} DESTINATION ${ZEMBRIT_SHARE_DIR}/Fonts)
install(FILES ${ZEMBRIT_FONT_LICENCE} DESTINATION ${ZEMBRIT_SHARE_DIR}/Fonts RENAME LICENSE)

configure_file(${CMAKE_CURRENT_LIST_DIR}/zembrit.desktop.in
               ${ZEMBRIT_PACKAGING_OUT}/${ZEMBRIT_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zembrit.metainfo.xml.in
               ${ZEMBRIT_PACKAGING_OUT}/${ZEMBRIT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${ZEMBRIT_PACKAGING_OUT}/${ZEMBRIT_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${ZEMBRIT_PACKAGING_OUT}/${ZEMBRIT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zembrit.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${ZEMBRIT_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zembrit)
set(CPACK_PACKAGE_VENDOR "The Zembrit developers")
set(CPACK_PACKAGE_CONTACT ${ZEMBRIT_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cheeky quiz game of trick questions, in Vietnamese")
# Lines of the package's long description, each under the 80 columns dpkg shows.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Trick and joke questions with four shuffled answers: a wrong pick costs one\n"
    "of five dumb turns, and the question master can be punched until he gives a\n"
    "question up. Funny stories and a leaderboard between matches. All texts are\n"
    "Vietnamese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the game links come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
