# SPDX-License-Identifier: GPL-3.0-or-later
# The shared lesson library's sources, for both builds.
set(LESSONLIB_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/answer_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/big_digits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/counting_group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csv_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fact_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fact_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fact_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fact_problem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_csv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/option_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routine_variants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score_history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shared_block.cpp)
