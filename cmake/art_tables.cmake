# SPDX-License-Identifier: GPL-3.0-or-later
# The picture art turned into tables at build time by art2cpp (tools/): the art folder's files
# and those each program names beside it, into the library `art`. ART_OUT is the folder of the
# generated tables. tutor_add_art_tables([RUNNER...]): RUNNER runs the tool, where the build's
# programs cannot run by themselves (node, for the browser build).
function(tutor_add_art_tables)
  set(art_files)
  foreach(art block_continue block_corner block_counting block_digits block_finish block_lesson comma_glyph font8x8)
    list(APPEND art_files ${PROJECT_SOURCE_DIR}/art/${art}.txt)
  endforeach()
  get_property(program_art GLOBAL PROPERTY TUTOR_PROGRAM_ART)
  list(APPEND art_files ${program_art})
  set(out ${PROJECT_BINARY_DIR}/generated)
  add_custom_command(
    OUTPUT ${out}/art_tables.h ${out}/art_tables.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${ARGN} $<TARGET_FILE:art2cpp> ${out}/art_tables.h ${out}/art_tables.cpp ${art_files}
    DEPENDS art2cpp ${art_files}
    COMMENT "Building picture tables from the art files")
  add_library(art STATIC ${out}/art_tables.cpp)
  target_include_directories(art PUBLIC ${out})
  set(ART_OUT ${out} PARENT_SCOPE)
endfunction()
