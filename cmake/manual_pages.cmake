# Manual pages carry the version of the build: each doc/[LANG/]NAME.1.in is
# configured into the build tree (@PROJECT_VERSION@ replaced) and installed
# as share/man/[LANG/]man1/NAME.1.
#   placings_manual_page(placings)
#   placings_manual_page(placings LANGUAGE fr)
function(placings_manual_page name)
  cmake_parse_arguments(PARSE_ARGV 1 page "" "LANGUAGE" "")
  set(subdirectory "")
  if(page_LANGUAGE)
    set(subdirectory "${page_LANGUAGE}/")
  endif()
  set(source ${PROJECT_SOURCE_DIR}/doc/${subdirectory}${name}.1.in)
  set(page ${PROJECT_BINARY_DIR}/doc/${subdirectory}${name}.1)
  configure_file(${source} ${page} @ONLY)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${subdirectory}man1)
endfunction()
