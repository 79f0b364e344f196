# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (emcmake cmake): the five programs as one WebAssembly module behind the web
# backend, and the site around it in site/: index.html, tutor.js, tutor.wasm, the manifest, the
# icons and the service worker. The build's own tools run under node.
set(TUTOR_SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_SOURCE ${CMAKE_SOURCE_DIR}/runtime/web/site)
file(MAKE_DIRECTORY ${TUTOR_SITE})

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Tools run at build time by node, with the build machine's files. Not through emcmake's
# emulator setting: it names a node option that newer nodes refuse.
find_program(TUTOR_NODE NAMES node nodejs REQUIRED)
function(add_build_tool name)
  add_executable(${name} ${ARGN})
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
                      -sALLOW_MEMORY_GROWTH=1)
endfunction()

# The runtime without the desktop's printing and window: the web backend takes their place. The
# square-wave voice is the window's own, so both sound alike; files are staged as on the desktop.
add_library(runtime STATIC ${RUNTIME_CORE_SOURCES} ${RUNTIME_WEB_SOURCES}
            runtime/window/tune_synth.cpp runtime/printout/staged_file.cpp
            runtime/printout/print_queue.cpp)
target_include_directories(runtime PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(runtime PUBLIC art)

add_library(lessonlib STATIC ${LESSONLIB_SOURCES})
target_link_libraries(lessonlib PUBLIC runtime art)

include(cmake/layers.cmake)
include(cmake/programs.cmake)
tutor_add_programs(${CMAKE_BINARY_DIR}/generated ${CMAKE_BINARY_DIR}/generated-host
                   ${TUTOR_PROGRAMS})

add_build_tool(art2cpp tools/art2cpp.cpp)
include(cmake/art_tables.cmake)
tutor_add_art_tables(${TUTOR_NODE})
target_include_directories(art PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(art PRIVATE -Wno-conversion)

list(TRANSFORM TUTOR_PROGRAMS APPEND _lib OUTPUT_VARIABLE PROGRAM_LIBRARIES)
add_executable(tutor host/web_main.cpp host/host.cpp host/programs.cpp host/score_store_choice.cpp
               host/site_settings.cpp host/speech_choice.cpp)
target_link_libraries(tutor PRIVATE ${PROGRAM_LIBRARIES})
target_include_directories(tutor PRIVATE ${CMAKE_BINARY_DIR}/generated-host)
# The browser has no system-wide settings file; its settings come from the site (tutorhub.conf).
target_compile_definitions(tutor PRIVATE TUTOR_VERSION="${PROJECT_VERSION}"
                           TUTOR_SYSTEM_SETTINGS="/etc/tutorhub.conf")
set_target_properties(tutor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TUTOR_SITE}
                      LINK_DEPENDS "${WEB_SOURCE}/page.js;${WEB_SOURCE}/file_system.js")
target_link_options(tutor PRIVATE
  -sASYNCIFY=1
  # The deepest wait (a key read inside a lesson inside the host) keeps its frames here.
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tutor_page_key,_tutor_page_keys_waiting,_tutor_page_request_import
  --pre-js ${WEB_SOURCE}/page.js
  --js-library ${WEB_SOURCE}/file_system.js)

# The site's other files.
add_build_tool(desktop_art tools/desktop_art.cpp tools/desktop_icon.cpp tools/screen_png.cpp)
target_link_libraries(desktop_art PRIVATE runtime art)
set(SITE_FILES)
foreach(size 192 512)
  set(icon ${TUTOR_SITE}/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${TUTOR_NODE} $<TARGET_FILE:desktop_art> icon ${size}
                             ${icon}
                     DEPENDS desktop_art COMMENT "Drawing the ${size} pixel icon")
  list(APPEND SITE_FILES ${icon})
endforeach()
add_custom_command(OUTPUT ${TUTOR_SITE}/icon.svg
                   COMMAND ${TUTOR_NODE} $<TARGET_FILE:desktop_art> svg ${TUTOR_SITE}/icon.svg
                   DEPENDS desktop_art COMMENT "Drawing the icon as SVG")
list(APPEND SITE_FILES ${TUTOR_SITE}/icon.svg)
add_custom_command(OUTPUT ${TUTOR_SITE}/manifest.webmanifest
                   COMMAND ${CMAKE_COMMAND} -E copy ${WEB_SOURCE}/manifest.webmanifest
                           ${TUTOR_SITE}/manifest.webmanifest
                   DEPENDS ${WEB_SOURCE}/manifest.webmanifest)
list(APPEND SITE_FILES ${TUTOR_SITE}/manifest.webmanifest)
# The page's class server: its outbox of sets (served by a class server only).
add_custom_command(OUTPUT ${TUTOR_SITE}/server_outbox.js
                   COMMAND ${CMAKE_COMMAND} -E copy ${WEB_SOURCE}/server_outbox.js
                           ${TUTOR_SITE}/server_outbox.js
                   DEPENDS ${WEB_SOURCE}/server_outbox.js)
list(APPEND SITE_FILES ${TUTOR_SITE}/server_outbox.js)

# The teacher code's check in the page: hash-wasm's Argon2id, from the npm registry at the
# version the lock file names.
find_program(TUTOR_NPM NAMES npm REQUIRED)
set(NPM_FOLDER ${CMAKE_BINARY_DIR}/npm)
set(CODE_CHECK_LIBRARY ${NPM_FOLDER}/node_modules/hash-wasm/dist/argon2.umd.min.js)
add_custom_command(OUTPUT ${CODE_CHECK_LIBRARY}
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/runtime/web/package.json
                           ${CMAKE_SOURCE_DIR}/runtime/web/package-lock.json ${NPM_FOLDER}
                   COMMAND ${TUTOR_NPM} ci --ignore-scripts --no-audit --no-fund
                   WORKING_DIRECTORY ${NPM_FOLDER}
                   DEPENDS ${CMAKE_SOURCE_DIR}/runtime/web/package.json
                           ${CMAKE_SOURCE_DIR}/runtime/web/package-lock.json
                   COMMENT "Installing the site's libraries from npm")
file(MAKE_DIRECTORY ${NPM_FOLDER})
add_custom_command(OUTPUT ${TUTOR_SITE}/code-check.js
                   COMMAND ${CMAKE_COMMAND} -E copy ${CODE_CHECK_LIBRARY}
                           ${TUTOR_SITE}/code-check.js
                   DEPENDS ${CODE_CHECK_LIBRARY})
list(APPEND SITE_FILES ${TUTOR_SITE}/code-check.js)

# Last: the icons compressed, the program gzipped, and index.html and the service worker named
# with the site's version (a hash of every file), so an update is in use by the second load.
find_program(TUTOR_PYTHON NAMES python3 REQUIRED)
set(PACKED ${TUTOR_SITE}/index.html ${TUTOR_SITE}/service-worker.js ${TUTOR_SITE}/tutor.wasm.gz)
add_custom_command(OUTPUT ${PACKED}
                   COMMAND ${TUTOR_PYTHON} ${CMAKE_SOURCE_DIR}/tools/site_pack.py ${TUTOR_SITE}
                           ${WEB_SOURCE}
                   DEPENDS tutor ${SITE_FILES} ${WEB_SOURCE}/index.html
                           ${WEB_SOURCE}/service-worker.js ${CMAKE_SOURCE_DIR}/tools/site_pack.py
                   COMMENT "Packing the site")
add_custom_target(site ALL DEPENDS ${SITE_FILES} ${PACKED})
