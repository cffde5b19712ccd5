# The Debian package (make deb): what "make install" installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillomarde)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for BBS text-mode art (ANSI art) and pictures")
# The long description, below the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quillomarde shows files of IBM PC code page 437 characters coloured and
placed by ANSI escape sequences (.ANS, .ASC, .DIZ, .NFO, .TXT) at the width
their SAUCE record gives, in a console font and the 16-colour palette, and
ordinary pictures in the same window.
.
quillomarde-render draws the same art to PNG pictures without a display.")
# Whoever builds the package for others names themselves as its maintainer:
# cmake -DQUILLOMARDE_MAINTAINER="Name <address>". The default is a placeholder, on a .invalid host,
# that names no one: a package carrying it is for local use.
set(QUILLOMARDE_MAINTAINER_PLACEHOLDER
    "PLACEHOLDER set QUILLOMARDE_MAINTAINER <placeholder@quillomarde.invalid>")
set(QUILLOMARDE_MAINTAINER "${QUILLOMARDE_MAINTAINER_PLACEHOLDER}" CACHE STRING
    "the Debian package's maintainer, \"Name <address>\"")
if(NOT QUILLOMARDE_MAINTAINER MATCHES "^[^<>,]*[^<>, ] <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "QUILLOMARDE_MAINTAINER is \"${QUILLOMARDE_MAINTAINER}\": give it as "
                      "\"Name <address>\"")
endif()
if(QUILLOMARDE_MAINTAINER STREQUAL QUILLOMARDE_MAINTAINER_PLACEHOLDER)
  message(STATUS "The Debian package's maintainer is a placeholder: "
                 "-DQUILLOMARDE_MAINTAINER=\"Name <address>\" names the packager")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLOMARDE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# Libraries linked by the programs come from dpkg-shlibdeps. What it cannot see is loaded at run
# time: the console font that every missing family falls back to (fonts-pc), the faces that draw
# the fonts SAUCE records name (fonts-pc-extra: the 9-pixel EGA and the 8 x 8 BIOS fonts;
# fonts-amiga: the Amiga's), Qt's image plugins for TIFF and ICNS pictures, and fontconfig,
# through which Qt finds the fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-pc, fonts-pc-extra, fonts-amiga, qt6-image-formats-plugins, fontconfig")

# The package's documentation, /usr/share/doc/quillomarde (installed by "make install" too): the
# machine-readable copyright file (DEP-5) of the project and of what is compiled into it, and the
# changelog, made from CHANGELOG.md when the project is built.
set(QUILLOMARDE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillomarde)
configure_file(cmake/copyright.in ${PROJECT_BINARY_DIR}/doc/copyright @ONLY)
# The changelog is written again when the release or the maintainer changes, which this file's
# time tells (it is rewritten only when they do).
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog-signature
     CONTENT "${PROJECT_VERSION} ${QUILLOMARDE_RELEASE_DATE} ${QUILLOMARDE_MAINTAINER}\n")
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/CHANGELOG.md
          -DOUTPUT=${PROJECT_BINARY_DIR}/doc/changelog -DPACKAGE=quillomarde
          -DVERSION=${PROJECT_VERSION} -DDATE=${QUILLOMARDE_RELEASE_DATE}
          "-DMAINTAINER=${QUILLOMARDE_MAINTAINER}" -P ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.cmake
          ${PROJECT_BINARY_DIR}/doc/changelog-signature
  COMMENT "Writing the Debian changelog from CHANGELOG.md" VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/doc/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${QUILLOMARDE_DOC_DIR})

# cpack packages what is built (make deb builds first) and does not build the tree itself, so that
# the package check in the tests leaves the build folder as it is.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
