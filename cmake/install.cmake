# Installing like a desktop program: the launcher as the one command, the lessons it can also be
# started as in a folder of their own, tutorsim, the menu entry with its icons and AppStream
# metainfo, the man pages and the README; and the Debian package made from the same rules.
set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tutorhub)

set(TUTOR_APP_ID org.tutorhub.tutorhub)
set(TUTOR_RELEASE_DATE 2026-12-20)
set(TUTOR_SCREENSHOT_URL "https://tutorhub.org/screenshots/colsum.png" CACHE STRING
    "Where the AppStream screenshot (share/doc/tutorhub/screenshot-colsum.png) is published")
set(TUTOR_MAINTAINER "Arithmetic lessons team <lessons@tutorhub.org>" CACHE STRING
    "The Debian package's maintainer")

# The programs' own rules are in tutor_add_program().
install(TARGETS tutorsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)
file(MAKE_DIRECTORY ${DESKTOP_OUT})

# The icon is the owl of the main screen, drawn from the picture tables.
add_library(desktop_art_lib STATIC tools/desktop_icon.cpp tools/screen_png.cpp)
target_link_libraries(desktop_art_lib PUBLIC runtime)
add_executable(desktop_art tools/desktop_art.cpp)
target_link_libraries(desktop_art PRIVATE desktop_art_lib art)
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
foreach(page tutorhub tutorsim)
  set(VERSION ${PROJECT_VERSION})
  configure_file(man/${page}.1 ${DESKTOP_OUT}/${page}.1 @ONLY)
  add_custom_command(OUTPUT ${DESKTOP_OUT}/${page}.1.gz
                     COMMAND gzip -9nf -k ${DESKTOP_OUT}/${page}.1
                     DEPENDS ${DESKTOP_OUT}/${page}.1 COMMENT "Compressing the ${page} man page")
  install(FILES ${DESKTOP_OUT}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  list(APPEND DESKTOP_FILES ${DESKTOP_OUT}/${page}.1.gz)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${DESKTOP_FILES})

if(TUTOR_TESTS)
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
                ${CMAKE_SOURCE_DIR}/desktop/${TUTOR_APP_ID}.desktop)
  add_tool_test(Install.MetainfoIsValid ${APPSTREAMCLI} validate --no-net ${METAINFO})
  add_tool_test(Install.ManPagesFormatWithoutWarnings ${GROFF} -man -ww -z
                ${DESKTOP_OUT}/tutorhub.1 ${DESKTOP_OUT}/tutorsim.1)
  set_tests_properties(Install.ManPagesFormatWithoutWarnings PROPERTIES
                       FAIL_REGULAR_EXPRESSION "warning|error")
  add_test(NAME Install.TreeRunsALessonWithoutTheSourceTree
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install_tree_test.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(Install.TreeRunsALessonWithoutTheSourceTree PROPERTIES TIMEOUT 120)
endif()

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tutorhub)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TUTOR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic lessons for young pupils")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Four short lessons started from one menu: column addition with carries, the addition "
       "facts counted out in pictures with a speed drill, and printed facts and addition "
       "worksheets with answer pages. Scores are kept per pupil in a data folder of the user's "
       "own or in a class folder shared by every machine of a computer room.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Worked out from the programs' libraries, plus what they open by name: the printouts' font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
