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
# There is no public address yet: .invalid says so rather than inventing one.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillomarde developers <quillomarde@invalid>")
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

# cpack packages what is built (make deb builds first) and does not build the tree itself, so that
# the package check in the tests leaves the build folder as it is.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
