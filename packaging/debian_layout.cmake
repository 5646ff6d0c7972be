# Run by cpack on the package's staging tree, after every install() rule:
# lays the tree out as Debian wants, whatever programs and pages it holds.
# - every ELF file under bin/ stripped, without the .comment and .note
#   sections that a plain strip leaves;
# - every manual page under share/man compressed with gzip -9n (best
#   compression, no name or time stamp in its header);
# - the copyright file (plain) and the changelog (compressed) in
#   share/doc/placings, the trailer of the changelog's latest entry (the one
#   being packaged) naming the package's maintainer, as the control file does;
# - files 0644, programs and directories 0755, whatever the umask.
# Its settings come from packaging/cpack.cmake as CPACK_PLACINGS_*.
set(prefix "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(bindir "${prefix}/${CPACK_PLACINGS_BINDIR}")
set(mandir "${prefix}/${CPACK_PLACINGS_MANDIR}")
set(docdir "${prefix}/${CPACK_PLACINGS_DOCDIR}")

function(run)
  execute_process(COMMAND ${ARGV} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(GLOB programs LIST_DIRECTORIES false "${bindir}/*")
foreach(program IN LISTS programs)
  file(READ "${program}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    run("${CPACK_PLACINGS_STRIP}" --remove-section=.comment --remove-section=.note "${program}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${docdir}")
file(COPY_FILE "${CPACK_PLACINGS_COPYRIGHT}" "${docdir}/copyright")
file(READ "${CPACK_PLACINGS_CHANGELOG}" changelog)
string(REGEX MATCH "\n -- [^\n]*>  " trailer "${changelog}")
if(NOT trailer)
  message(FATAL_ERROR "packaging/changelog: the latest entry has no \" -- Name <address>  date\" line")
endif()
string(FIND "${changelog}" "${trailer}" trailer_at)
string(LENGTH "${trailer}" trailer_length)
math(EXPR rest_at "${trailer_at} + ${trailer_length}")
string(SUBSTRING "${changelog}" 0 ${trailer_at} before)
string(SUBSTRING "${changelog}" ${rest_at} -1 after)
file(WRITE "${docdir}/changelog" "${before}\n -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${after}")
file(GLOB_RECURSE pages LIST_DIRECTORIES false "${mandir}/*")
list(FILTER pages EXCLUDE REGEX "\\.gz$")
run("${CPACK_PLACINGS_GZIP}" -9nf "${docdir}/changelog" ${pages})

set(files_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(programs_mode ${files_mode} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${prefix}/*")
foreach(entry "${prefix}" ${entries})
  cmake_path(GET entry PARENT_PATH parent)
  if(IS_DIRECTORY "${entry}" OR parent STREQUAL "${bindir}")
    file(CHMOD "${entry}" PERMISSIONS ${programs_mode})
  else()
    file(CHMOD "${entry}" PERMISSIONS ${files_mode})
  endif()
endforeach()
