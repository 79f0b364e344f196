# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like a desktop program: the launcher as the one command, the lessons it can also be
# started as in a folder of their own, tutorsim, the menu entry with its icons and AppStream
# metainfo, the man pages and the README; and the Debian package made from the same rules.
set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tutorhub)

set(TUTOR_APP_ID org.tutorhub.tutorhub)
# The release's day, for the metainfo, from its section in NEWS.md.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/NEWS.md TUTOR_RELEASE_HEADING REGEX "^## ${PROJECT_VERSION} \\(")
if(NOT TUTOR_RELEASE_HEADING MATCHES "\\(([0-9-]+)\\)$")
  message(FATAL_ERROR "NEWS.md has no section \"## ${PROJECT_VERSION} (YYYY-MM-DD)\"")
endif()
set(TUTOR_RELEASE_DATE ${CMAKE_MATCH_1})
set(TUTOR_SCREENSHOT_URL "https://tutorhub.org/screenshots/colsum.png" CACHE STRING
    "Where the AppStream screenshot (share/doc/tutorhub/screenshot-colsum.png) is published")
set(TUTOR_MAINTAINER "Arithmetic lessons team <lessons@tutorhub.org>" CACHE STRING
    "The Debian package's maintainer")

# The programs' own rules are in tutor_add_program().
install(TARGETS tutorsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Documents compressed, as Debian keeps them; the licence as a DEP-5 copyright file that names
# the common licence text.
set(DESKTOP_OUT ${PROJECT_BINARY_DIR}/desktop)
file(MAKE_DIRECTORY ${DESKTOP_OUT})
add_custom_command(OUTPUT ${DESKTOP_OUT}/README.md.gz
                   COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/README.md > ${DESKTOP_OUT}/README.md.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/README.md COMMENT "Compressing the README")
install(FILES ${DESKTOP_OUT}/README.md.gz packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icon is the owl of the main screen, drawn by desktop_art (tools/) from the picture tables.
set(DESKTOP_FILES)
foreach(size 48 128 256)
  set(icon ${DESKTOP_OUT}/icon-${size}.png)
  add_custom_command(OUTPUT ${icon} COMMAND desktop_art icon ${size} ${icon} DEPENDS desktop_art
                     COMMENT "Drawing the ${size} pixel icon")
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TUTOR_APP_ID}.png)
  list(APPEND DESKTOP_FILES ${icon})
endforeach()
add_custom_command(OUTPUT ${DESKTOP_OUT}/icon.svg COMMAND desktop_art svg ${DESKTOP_OUT}/icon.svg
                   DEPENDS desktop_art COMMENT "Drawing the scalable icon")
install(FILES ${DESKTOP_OUT}/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TUTOR_APP_ID}.svg)
list(APPEND DESKTOP_FILES ${DESKTOP_OUT}/icon.svg)

# The screenshot: a step-by-step problem of colsum, half answered, taken headless and enlarged
# three times, so that software centres need not blur it up.
set(SCREENSHOT_SCALE 3)
set(SCREENSHOT ${DESKTOP_OUT}/screenshot-colsum.png)
add_custom_command(
  OUTPUT ${SCREENSHOT}
  COMMAND tutorsim --program colsum --pupil Ann --key Ann --keys "3235{enter}34"
          --random 0.568,0.275 --dir ${DESKTOP_OUT}/screenshot-run --screen-png ${SCREENSHOT}.small
  COMMAND desktop_art enlarge ${SCREENSHOT_SCALE} ${SCREENSHOT}.small ${SCREENSHOT}
  DEPENDS tutorsim desktop_art COMMENT "Taking the screenshot" VERBATIM)
math(EXPR SCREENSHOT_WIDTH "320 * ${SCREENSHOT_SCALE}")
math(EXPR SCREENSHOT_HEIGHT "200 * ${SCREENSHOT_SCALE}")
install(FILES ${SCREENSHOT} DESTINATION ${CMAKE_INSTALL_DOCDIR})
list(APPEND DESKTOP_FILES ${SCREENSHOT})

set(METAINFO ${DESKTOP_OUT}/${TUTOR_APP_ID}.metainfo.xml)
configure_file(desktop/${TUTOR_APP_ID}.metainfo.xml.in ${METAINFO} @ONLY)
install(FILES desktop/${TUTOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages carry the version and are installed compressed, as Debian keeps them.
set(MAN_PAGES tutorhub.1 tutorsim.1 tutorhub.conf.5 tutorhub-server.8)
set(MAN_PAGES_BUILT)
foreach(page ${MAN_PAGES})
  set(VERSION ${TUTOR_BUILD_VERSION})
  string(REGEX MATCH "[0-9]+$" section ${page})
  configure_file(man/${page} ${DESKTOP_OUT}/${page} @ONLY)
  add_custom_command(OUTPUT ${DESKTOP_OUT}/${page}.gz
                     COMMAND gzip -9nf -k ${DESKTOP_OUT}/${page}
                     DEPENDS ${DESKTOP_OUT}/${page} COMMENT "Compressing the ${page} man page")
  install(FILES ${DESKTOP_OUT}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND DESKTOP_FILES ${DESKTOP_OUT}/${page}.gz)
  list(APPEND MAN_PAGES_BUILT ${DESKTOP_OUT}/${page})
endforeach()

# The example settings file, every setting commented out: in /etc for the /usr prefix (the
# package's conffile), else in the prefix's etc/, decided when installing, since the package's
# prefix is given then.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(settings_folder /etc)
  else()
    set(settings_folder \${CMAKE_INSTALL_PREFIX}/etc)
  endif()
  file(INSTALL ${PROJECT_SOURCE_DIR}/etc/tutorhub.conf DESTINATION \${settings_folder})")
# The changelog, made from NEWS.md: a build whose version NEWS.md does not tell of fails here.
add_library(news_changelog STATIC tools/news_changelog.cpp)
target_include_directories(news_changelog PUBLIC ${PROJECT_SOURCE_DIR})
add_executable(news2changelog tools/news2changelog.cpp)
target_link_libraries(news2changelog PRIVATE news_changelog)
add_custom_command(OUTPUT ${DESKTOP_OUT}/changelog.gz
                   COMMAND news2changelog ${PROJECT_SOURCE_DIR}/NEWS.md tutorhub ${TUTOR_BUILD_VERSION}
                           ${TUTOR_MAINTAINER} ${DESKTOP_OUT}/changelog
                   COMMAND gzip -9nf ${DESKTOP_OUT}/changelog
                   DEPENDS news2changelog ${PROJECT_SOURCE_DIR}/NEWS.md
                   COMMENT "Writing the changelog from NEWS.md" VERBATIM)
install(FILES ${DESKTOP_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
list(APPEND DESKTOP_FILES ${DESKTOP_OUT}/changelog.gz ${DESKTOP_OUT}/README.md.gz)
add_custom_target(desktop_files ALL DEPENDS ${DESKTOP_FILES})

if(TUTOR_TESTS)
  target_link_libraries(tutor_tests PRIVATE news_changelog)
  # A check whose tool is missing shows as skipped (status 77), never as passed.
  function(add_tool_test name tool)
    if(tool)
      add_test(NAME ${name} COMMAND ${tool} ${ARGN})
    else()
      add_test(NAME ${name} COMMAND sh -c "echo 'not installed: ${tool}'; exit 77")
    endif()
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endfunction()
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  find_program(GROFF groff)
  add_tool_test(Install.DesktopEntryIsValid ${DESKTOP_FILE_VALIDATE}
                ${PROJECT_SOURCE_DIR}/desktop/${TUTOR_APP_ID}.desktop)
  add_tool_test(Install.MetainfoIsValid ${APPSTREAMCLI} validate --no-net ${METAINFO})
  add_tool_test(Install.ManPagesFormatWithoutWarnings ${GROFF} -man -ww -z ${MAN_PAGES_BUILT})
  set_tests_properties(Install.ManPagesFormatWithoutWarnings PROPERTIES
                       FAIL_REGULAR_EXPRESSION "warning|error")
  add_test(NAME Install.TreeRunsALessonWithoutTheSourceTree
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install_tree_test.sh
                   ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${TUTOR_BUILD_VERSION})
  set_tests_properties(Install.TreeRunsALessonWithoutTheSourceTree PROPERTIES TIMEOUT 120)
  add_test(NAME Package.LaterCommitsGetLaterVersions
           COMMAND ${PROJECT_SOURCE_DIR}/tests/version_order_test.sh ${PROJECT_SOURCE_DIR})
  set_tests_properties(Package.LaterCommitsGetLaterVersions PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME Licence.EveryFileNamesItsLicence
           COMMAND ${CMAKE_SOURCE_DIR}/tests/licence_lines_test.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(Licence.EveryFileNamesItsLicence PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME TutorScript.WithoutRootNamesWhatBuildingNeedsInTheLineForRoot
           COMMAND ${CMAKE_SOURCE_DIR}/tests/tutor_setup_test.sh ${CMAKE_SOURCE_DIR})
endif()

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tutorhub)
set(CPACK_PACKAGE_VERSION ${TUTOR_BUILD_VERSION})
set(CPACK_PACKAGE_CONTACT ${TUTOR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic lessons for young pupils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Four short lessons started from one menu: column addition with carries, the
addition facts counted out in pictures with a speed drill, and printed facts
and addition worksheets with answer pages. Scores are kept per pupil in a data
folder of the user's own or in a class folder shared by every machine of a
computer room.")
# Installed under DESTDIR with the prefix /usr, so that the install rules see the package's
# prefix and put the settings file into /etc.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tutorhub.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Worked out from the programs' libraries, plus what they open by name: the printouts' font, and
# the speech synthesiser with its voices, loaded with the first text the window reads aloud.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libespeak-ng1, espeak-ng-data")
# Printing to a queue needs a print server; without one the printouts stay PDF files.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups)
# The settings file is the technician's: an upgrade keeps their changes.
file(WRITE ${PROJECT_BINARY_DIR}/package/conffiles "/etc/tutorhub.conf\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/package/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
