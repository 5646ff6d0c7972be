# Debian's hardening, as dpkg-buildflags gives it with hardening=+all:
# format-string checks, fortified libc calls, the strong stack protector,
# read-only relocations bound at start-up, and a position-independent
# executable. The sanitizer and fuzz presets turn it off: their builds check
# memory themselves, and _FORTIFY_SOURCE's checked calls would hide accesses
# from them.
option(PLACINGS_HARDENING "Build with Debian's hardening flags" ON)
if(PLACINGS_HARDENING)
  add_compile_options(-Wformat -Werror=format-security -fstack-protector-strong)
  # _FORTIFY_SOURCE needs optimisation, and glibc warns when it is set
  # without (which -Werror turns into an error in a Debug build). The -U
  # drops a level the compiler may already define.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
