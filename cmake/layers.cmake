# SPDX-License-Identifier: GPL-3.0-or-later
# Which layers a target may include, and our warnings on our own targets.
#
# Every header is included by its path from the repository's root ("runtime/screen/screen.h"), but no
# target sees the whole root: tutor_include_layers() gives it a folder of its own in the build
# tree holding links to just the source folders named, so that "colsum/..." is found only by
# colsum and whatever links it. PUBLIC layers reach the targets that link this one, as the
# layers below a program (lessonlib, runtime) reach the program.
include_guard(GLOBAL)

function(tutor_include_layers target scope)
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "tutor_include_layers(${target}): no folder ${folder}")
    endif()
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# Links tutor_warnings into every library and executable defined in the folder and the folders
# below it.
function(tutor_warn_targets directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE tutor_warnings)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    tutor_warn_targets(${subdirectory})
  endforeach()
endfunction()
