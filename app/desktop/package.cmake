# The Debian package, made by CPack from the install rules: cpack -G DEB in the build folder
# gives life_<version>_<arch>.deb (tools/package.sh builds and checks it). Debian puts games
# in /usr/games: the package preset sets CMAKE_INSTALL_BINDIR to games.
set(LIFE_PACKAGE_MAINTAINER "The life developers <maintainers@users.noreply.c-seed-92db20fc.example>"
    CACHE STRING "The Debian package's maintainer, as Name <address>")

# What Debian expects of every package beside the program: its copyright file and its
# changelog, compressed without a time stamp.
add_custom_command(OUTPUT changelog.gz
                   COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog > changelog.gz
                   DEPENDS debian/changelog VERBATIM)
add_custom_target(life_changelog ALL DEPENDS changelog.gz)
install(FILES debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The life developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Conway's Game of Life on a board of rings, in Polish")
set(CPACK_PACKAGE_DESCRIPTION
    "Gra w zycie (Polish for the Game of Life) runs Conway's Game of Life on a\n"
    "board of 90 rows by 100 columns whose opposite edges are joined, drawn as\n"
    "light green (live) and light red (dead) rings on a 640 x 480, 16-colour\n"
    "screen. It starts from a random board of a typed birth probability or from\n"
    "one of five built-in layouts, counts the generations and the live and dead\n"
    "cells on a status line, and draws a chart of the population. It speaks\n"
    "Polish.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LIFE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
