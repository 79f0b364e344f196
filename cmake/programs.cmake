# SPDX-License-Identifier: GPL-3.0-or-later
# The programs: each folder named in TUTOR_PROGRAMS has a CMakeLists.txt that calls
# tutor_add_program() once. From those calls come the program's library and executable, its
# install rule, its title art in the picture tables, and the host's table of programs.
#
#   tutor_add_program(NAME [LAUNCHER] SOURCES FILE... [ART FILE...])
#     NAME      the folder, the executable and the name the host starts it by; the folder's
#               NAME.h declares Make<Name>(Runtime&, SharedBlock&)
#     LAUNCHER  installed as the one command in bin; the lessons go to the lessons' folder
#     SOURCES   the program's source files, every one named
#     ART       art files of the program's own (its title), turned into picture tables
include_guard(GLOBAL)

function(tutor_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "LAUNCHER" "" "SOURCES;ART")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tutor_add_program(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "tutor_add_program(${name}): name its sources after SOURCES")
  endif()
  add_library(${name}_lib STATIC ${arg_SOURCES})
  # Its own folder and the layers below: never another program's headers.
  tutor_include_layers(${name}_lib PUBLIC ${name})
  target_link_libraries(${name}_lib PUBLIC lessonlib)

  foreach(art ${arg_ART})
    set_property(GLOBAL APPEND PROPERTY TUTOR_PROGRAM_ART ${CMAKE_CURRENT_SOURCE_DIR}/${art})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TUTOR_PROGRAM_NAMES ${name})
  if(arg_LAUNCHER)
    set_property(GLOBAL APPEND PROPERTY TUTOR_LAUNCHERS ${name})
  endif()
  if(EMSCRIPTEN)
    return()  # the browser's one page runs every program (cmake/web.cmake)
  endif()

  # Each program is the same host started at a different program.
  add_executable(${name} ${PROJECT_SOURCE_DIR}/host/main.cpp)
  target_compile_definitions(${name} PRIVATE TUTOR_START_PROGRAM="${name}")
  target_link_libraries(${name} PRIVATE host)
  if(arg_LAUNCHER)
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  else()
    install(TARGETS ${name} RUNTIME DESTINATION ${TUTOR_LESSON_DIR})
  endif()
endfunction()

# Adds every program of the list, in its order (the host's table keeps it), and writes the
# names to program_list.h in names_folder (for every layer), the host's table of programs to
# host/program_table.h in table_folder (for the host alone: it includes every program), and the
# lessons with their descriptions to lesson_list.h in the interface library lesson_descriptions
# (for tutorhub and the tests: it includes each lesson's NAME_description.h and no other file
# of its folder).
function(tutor_add_programs names_folder table_folder)
  foreach(program ${ARGN})
    add_subdirectory(${program})
  endforeach()
  get_property(names GLOBAL PROPERTY TUTOR_PROGRAM_NAMES)
  if(NOT names STREQUAL ARGN)
    message(FATAL_ERROR "Each program folder calls tutor_add_program(<its name>) once: "
                        "listed ${ARGN}, added ${names}")
  endif()
  get_property(launchers GLOBAL PROPERTY TUTOR_LAUNCHERS)
  # Each lesson's description, and nothing else of its folder, in a layer of its own for
  # whatever lists the lessons (tutorhub, the tests): lesson_descriptions.
  set(descriptions_root ${PROJECT_BINARY_DIR}/layers/lesson_descriptions)
  set(description_includes "")
  set(listed_lessons "")
  set(description_checks "")
  set(lesson_count 0)
  foreach(program ${names})
    if(program IN_LIST launchers)
      continue()
    endif()
    set(description ${PROJECT_SOURCE_DIR}/${program}/${program}_description.h)
    if(NOT EXISTS ${description})
      message(FATAL_ERROR "The lesson ${program} describes itself in ${program}/${program}_description.h "
                          "(see docs/ARCHITECTURE.md, \"Adding a lesson\")")
    endif()
    file(MAKE_DIRECTORY ${descriptions_root}/${program})
    if(NOT IS_SYMLINK ${descriptions_root}/${program}/${program}_description.h)
      file(CREATE_LINK ${description} ${descriptions_root}/${program}/${program}_description.h
           SYMBOLIC)
    endif()
    string(SUBSTRING ${program} 0 1 first)
    string(SUBSTRING ${program} 1 -1 rest)
    string(TOUPPER ${first} first)
    string(APPEND description_includes "#include \"${program}/${program}_description.h\"\n")
    string(APPEND listed_lessons "    {\"${program}\", k${first}${rest}Lesson},\n")
    string(APPEND description_checks "static_assert(IsWellDescribed(k${first}${rest}Lesson),\n"
           "              \"${program}/${program}_description.h: a menu title; a score slot of the \"\n"
           "              \"record, a title and named modes, or none of them\");\n")
    math(EXPR lesson_count "${lesson_count} + 1")
  endforeach()
  if(NOT TARGET lesson_descriptions)
    add_library(lesson_descriptions INTERFACE)
    target_include_directories(lesson_descriptions INTERFACE ${descriptions_root})
  endif()
  file(CONFIGURE OUTPUT ${descriptions_root}/lesson_list.h CONTENT
"// Generated from the program list of CMakeLists.txt; do not edit.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

${description_includes}
namespace tutor {

struct ListedLesson {
  std::string_view program;  // as the host starts it
  LessonDescription description;
};

// The lessons: the programs but the launcher, in the list's order, each with its description.
inline constexpr std::array<ListedLesson, ${lesson_count}> kLessonList = {{
${listed_lessons}}};

${description_checks}
// Two lessons never share a slot of the score record.
inline constexpr bool kScoreSlotsAreDistinct = [] {
  for (size_t i = 0; i < kLessonList.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      const int slot = kLessonList[i].description.scoreSlot;
      if (slot != 0 && slot == kLessonList[j].description.scoreSlot) return false;
    }
  }
  return true;
}();
static_assert(kScoreSlotsAreDistinct, \"two lessons' descriptions name the same score slot\");

}  // namespace tutor
" @ONLY)
  set(includes "")
  set(entries "")
  set(quoted_names "")
  foreach(program ${names})
    string(APPEND quoted_names "    \"${program}\",\n")
    string(SUBSTRING ${program} 0 1 first)
    string(SUBSTRING ${program} 1 -1 rest)
    string(TOUPPER ${first} first)
    string(APPEND includes "#include \"${program}/${program}.h\"\n")
    string(APPEND entries "    {\"${program}\", Make${first}${rest}},\n")
  endforeach()
  list(LENGTH names count)
  file(CONFIGURE OUTPUT ${names_folder}/program_list.h CONTENT
"// Generated from the program list of CMakeLists.txt; do not edit.
#pragma once
#include <array>
#include <string_view>

namespace tutor {

// Every program, in the list's order.
inline constexpr std::array<std::string_view, ${count}> kProgramNames = {
${quoted_names}};

}  // namespace tutor
" @ONLY)
  file(CONFIGURE OUTPUT ${table_folder}/host/program_table.h CONTENT
"// Generated from the program list of CMakeLists.txt; do not edit.
#pragma once
#include <array>
#include <memory>
#include <string_view>

${includes}
namespace tutor {

struct ProgramEntry {
  std::string_view name;
  std::unique_ptr<Lesson> (*make)(Runtime&, SharedBlock&);
};

inline constexpr std::array<ProgramEntry, ${count}> kPrograms = {{
${entries}}};

}  // namespace tutor
" @ONLY)
endfunction()
