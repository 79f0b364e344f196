# SPDX-License-Identifier: GPL-3.0-or-later
# The version a build carries, from the version of the top CMakeLists.txt (BASE) and, when the
# source folder is a git repository of its own, from the commit it is built from:
#   a commit tagged vBASE              BASE                          1.1.0
#   a commit before the tag vBASE      BASE~gitDATE.COUNT.HASH       1.1.0~git20261221.185.e6f6028
#   a commit after the tag vBASE       BASE+gitDATE.COUNT.HASH       1.1.0+git20261222.3.0a1b2c3
#   no repository (a release tarball)  BASE
# DATE is the commit's day (UTC), COUNT the commits since the last release tag (or since the
# first commit), so that Debian orders a later commit after an earlier one and a commit before
# the release before the release itself: every rebuild upgrades the installed package.
#
# As a script: cmake -DBASE=1.1.0 -DSOURCE_DIR=FOLDER -P cmake/version.cmake prints the version.

function(tutor_build_version out base source_dir)
  set(${out} ${base} PARENT_SCOPE)
  find_package(Git QUIET)
  if(NOT GIT_EXECUTABLE)
    return()
  endif()
  macro(git_output variable)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} ${ARGN}
                    OUTPUT_VARIABLE ${variable} RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endmacro()
  # Only the source folder's own repository counts, not one that a tarball was unpacked into.
  git_output(top rev-parse --show-toplevel)
  file(REAL_PATH ${source_dir} source_real)
  if(NOT status EQUAL 0 OR top STREQUAL "")
    return()
  endif()
  file(REAL_PATH ${top} top_real)
  if(NOT top_real STREQUAL source_real)
    return()
  endif()
  git_output(hash rev-parse --short=7 HEAD)
  if(NOT status EQUAL 0)
    return()  # a repository without commits
  endif()
  set(saved_tz "$ENV{TZ}")
  set(ENV{TZ} UTC)
  git_output(day show -s --format=%cd --date=format-local:%Y%m%d HEAD)
  set(ENV{TZ} "${saved_tz}")
  git_output(described describe --tags --long --match "v[0-9]*" HEAD)
  if(status EQUAL 0 AND described MATCHES "^v(.+)-([0-9]+)-g[0-9a-f]+$")
    set(tag ${CMAKE_MATCH_1})
    set(count ${CMAKE_MATCH_2})
  else()
    set(tag "")
    git_output(count rev-list --count HEAD)
  endif()
  if(tag STREQUAL base AND count EQUAL 0)
    return()
  elseif(tag STREQUAL base)
    set(${out} "${base}+git${day}.${count}.${hash}" PARENT_SCOPE)
  else()
    set(${out} "${base}~git${day}.${count}.${hash}" PARENT_SCOPE)
  endif()
endfunction()

# The files git changes when the checked-out commit moves, so that a build configures again
# and takes the new version.
function(tutor_version_depends source_dir)
  find_package(Git QUIET)
  if(NOT GIT_EXECUTABLE)
    return()
  endif()
  foreach(name HEAD logs/HEAD packed-refs)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} rev-parse --path-format=absolute
                            --git-path ${name}
                    OUTPUT_VARIABLE path RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND EXISTS "${path}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${path}")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  tutor_build_version(version ${BASE} ${SOURCE_DIR})
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${version}")
endif()
