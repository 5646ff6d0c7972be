# The Debian package. In a build directory:
#   cpack                    builds placings_<version>_<arch>.deb
#   cpack -B <dir>           the same, with the package and its staging in <dir>
# The package installs under /usr: the stripped binary, the manual page, and
# the copyright file and changelog that Debian policy asks for in
# /usr/share/doc/placings.

set(PLACINGS_PACKAGE_MAINTAINER "placings maintainers <placings@example.org>"
    CACHE STRING "Maintainer field of the Debian package: Name <address>")

# The changelog is the package's history, so it is kept by hand; its latest
# entry must name the version being built.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog placings_changelog_top LIMIT_COUNT 1)
if(NOT placings_changelog_top MATCHES "^placings \\(${PROJECT_VERSION}\\) ")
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

The dialogue is in French. When its output is not a terminal the program
writes a plain transcript, so that a class can also be scored from a file.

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
set(CPACK_STRIP_FILES ON)
# Only what the package holds: no source tree, no build tree.
set(CPACK_SOURCE_GENERATOR "")

# Debian wants the manual page and the changelog compressed with gzip -9n
# (best compression, no name or time stamp in the header), the copyright file
# plain, and the binary without the .comment and .note sections that a plain
# strip leaves. A plain `cmake --install` keeps the uncompressed manual page
# and the unstripped binary, so this step runs only in the package's staging
# install, where cpack sets PLACINGS_DEBIAN_LAYOUT.
set(CPACK_CUSTOM_INSTALL_VARIABLES PLACINGS_DEBIAN_LAYOUT=ON)
find_program(PLACINGS_GZIP gzip)
install(CODE "
  if(PLACINGS_DEBIAN_LAYOUT)
    set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(doc \"\${prefix}/${CMAKE_INSTALL_DATAROOTDIR}/doc/placings\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\${prefix}/${CMAKE_INSTALL_BINDIR}/placings\"
                    COMMAND_ERROR_IS_FATAL ANY)
    file(MAKE_DIRECTORY \"\${doc}\")
    file(COPY_FILE \"${CMAKE_CURRENT_LIST_DIR}/copyright\" \"\${doc}/copyright\")
    file(COPY_FILE \"${CMAKE_CURRENT_LIST_DIR}/changelog\" \"\${doc}/changelog\")
    execute_process(COMMAND \"${PLACINGS_GZIP}\" -9nf \"\${doc}/changelog\"
                            \"\${prefix}/${CMAKE_INSTALL_MANDIR}/man1/placings.1\"
                    COMMAND_ERROR_IS_FATAL ANY)
    file(CHMOD \"\${doc}/copyright\" \"\${doc}/changelog.gz\"
               \"\${prefix}/${CMAKE_INSTALL_MANDIR}/man1/placings.1.gz\"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    # Directories take the mode of the umask cpack runs under; Debian wants 0755.
    file(GLOB_RECURSE entries LIST_DIRECTORIES true \"\${prefix}/*\")
    foreach(entry \"\${prefix}\" \${entries})
      if(IS_DIRECTORY \"\${entry}\")
        file(CHMOD \"\${entry}\" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      endif()
    endforeach()
  endif()
")

include(CPack)
