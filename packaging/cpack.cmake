# The Debian package. In a build directory:
#   cpack                    builds placings_<version>_<arch>.deb
#   cpack -B <dir>           the same, with the package and its staging in <dir>
# The package holds what the install() rules install, under /usr, laid out
# as Debian wants by packaging/debian_layout.cmake, plus the copyright file
# and changelog that Debian policy asks for in /usr/share/doc/placings.

set(PLACINGS_PACKAGE_MAINTAINER "placings maintainers <placings@example.org>"
    CACHE STRING "Maintainer field of the Debian package: Name <address>")
if(NOT PLACINGS_PACKAGE_MAINTAINER MATCHES "^[^<>]*[^<> ] <[^<> ]+@[^<> ]+>$")
  message(FATAL_ERROR "PLACINGS_PACKAGE_MAINTAINER is \"${PLACINGS_PACKAGE_MAINTAINER}\": "
                      "it must read Name <address>")
endif()

# The changelog is the package's history, so it is kept by hand; its latest
# entry must name the version being built.
set(placings_changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${placings_changelog})
file(READ ${placings_changelog} placings_changelog_text)
if(NOT placings_changelog_text MATCHES "^placings \\(${PROJECT_VERSION}\\) ")
  string(REGEX MATCH "^[^\n]*" placings_changelog_top "${placings_changelog_text}")
  message(FATAL_ERROR "packaging/changelog: the latest entry is not version ${PROJECT_VERSION}:\n"
                      "  ${placings_changelog_top}\nAdd an entry for this version.")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME placings)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PLACINGS_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "score placings in a livestock judging contest")
set(CPACK_PACKAGE_DESCRIPTION
    "placings scores the answers of the contestants in one class of a livestock
judging contest, at a text terminal. The operator enters the number of
subjects, the scale and a difficulty coefficient for each pair of adjacent
official places, checks the lowest score a placing can get, enters the
official placing and then corrects the answers one after another. Every pair
of subjects that an answer puts out of the official order costs the
coefficients between their official places; each answer is shown on the
class's scale and on 100 points.

The dialogue is in French. With its output sent to a file or a pipe the
program keeps a plain record of the session there while the screen stays on
the terminal, and a class can also be scored from a file of keys.

placings-contest tabulates a whole contest from the plain files of a folder:
placing and question classes, oral reasons, contestants in divisions and
teams. It checks every card, scores it with the same pairwise rule in exact
hundredths, and writes individual and team standings that show how each tie
was broken, as text, CSV or a printable HTML page, in English or French.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PLACINGS_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only what the package holds: no source tree, no build tree.
set(CPACK_SOURCE_GENERATOR "")

# A plain `cmake --install` keeps unstripped binaries and plain manual pages;
# the Debian layout is made in the package's staging tree only, once every
# install() rule has run.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_layout.cmake)
find_program(PLACINGS_GZIP gzip REQUIRED)
set(CPACK_PLACINGS_STRIP ${CMAKE_STRIP})
set(CPACK_PLACINGS_GZIP ${PLACINGS_GZIP})
set(CPACK_PLACINGS_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_PLACINGS_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_PLACINGS_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/placings)
set(CPACK_PLACINGS_COPYRIGHT ${CMAKE_CURRENT_LIST_DIR}/copyright)
set(CPACK_PLACINGS_CHANGELOG ${placings_changelog})

include(CPack)
