# SPDX-License-Identifier: GPL-3.0-or-later
# Optimised builds are hardened as Debian builds its packages: the flags that dpkg-buildflags
# gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all (the strong stack protector, stack clash
# protection, control-flow protection where the processor has it, fortified libc calls, format
# checks, full RELRO with immediate binding), and position-independent executables. Sanitizer
# and fuzz builds bring checks of their own and stay as they are.
option(TUTOR_HARDENING "Build optimised programs with Debian's hardening flags" ON)
if(TUTOR_HARDENING AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND NOT TUTOR_SANITIZE AND NOT TUTOR_FUZZ AND NOT EMSCRIPTEN)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time
                      -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
    string(MAKE_C_IDENTIFIER "TUTOR_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      add_compile_options(${flag})
    endif()
  endforeach()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
