# SPDX-License-Identifier: GPL-3.0-or-later
# The runtime's sources by concern, named one by one so that a stray file cannot change a build
# and a removed one is noticed. Both builds read these lists: the desktop's (CMakeLists.txt) and
# the browser's (cmake/web.cmake).
set(RUNTIME_DIR ${CMAKE_CURRENT_LIST_DIR})

# Shared by every backend: the services behind backend.h.
set(RUNTIME_CORE_SOURCES
  ${RUNTIME_DIR}/number_text.cpp
  ${RUNTIME_DIR}/random.cpp
  ${RUNTIME_DIR}/runtime.cpp
  # The screen and its pictures, font and palette.
  ${RUNTIME_DIR}/screen/font.cpp
  ${RUNTIME_DIR}/screen/picture.cpp
  ${RUNTIME_DIR}/screen/png.cpp
  ${RUNTIME_DIR}/screen/screen.cpp
  ${RUNTIME_DIR}/screen/screen_lines.cpp
  ${RUNTIME_DIR}/screen/screen_paint.cpp
  ${RUNTIME_DIR}/screen/screen_pictures.cpp
  # Keys.
  ${RUNTIME_DIR}/keys/key_admission.cpp
  ${RUNTIME_DIR}/keys/key_table.cpp
  # The voice and the ear's rewrites.
  ${RUNTIME_DIR}/voice/heard_rows.cpp
  ${RUNTIME_DIR}/voice/spoken_text.cpp
  # Tunes.
  ${RUNTIME_DIR}/sound/tune.cpp
  # The data folder's files and records.
  ${RUNTIME_DIR}/files/fault_reasons.cpp
  ${RUNTIME_DIR}/files/folder_check.cpp
  ${RUNTIME_DIR}/files/folder_files.cpp
  ${RUNTIME_DIR}/files/record_file.cpp
  # The printer and its pages.
  ${RUNTIME_DIR}/printer/page_model.cpp
  ${RUNTIME_DIR}/printer/print_ticket.cpp
  ${RUNTIME_DIR}/printer/printer.cpp
  # Notices.
  ${RUNTIME_DIR}/notices/notice_board.cpp
  ${RUNTIME_DIR}/notices/notice_box.cpp
  # Settings.
  ${RUNTIME_DIR}/settings/settings.cpp)

# The printouts' folder and queue; the browser uses the staged file and the queue's names too.
set(RUNTIME_PRINTOUT_SOURCES
  ${RUNTIME_DIR}/printout/print_queue.cpp
  ${RUNTIME_DIR}/printout/printout_folder.cpp
  ${RUNTIME_DIR}/printout/printout_module.cpp
  ${RUNTIME_DIR}/printout/staged_file.cpp)

# The desktop's backends: the factory, the headless backend and the printouts.
set(RUNTIME_DESKTOP_SOURCES
  ${RUNTIME_DIR}/backend_factory.cpp
  ${RUNTIME_DIR}/headless/headless_backend.cpp
  ${RUNTIME_PRINTOUT_SOURCES})

# The printing module, loaded at the first print job (module_entry.cpp is its entry alone).
set(PRINTOUT_MODULE_SOURCES
  ${RUNTIME_DIR}/printout/module/broken_pipe_guard.cpp
  ${RUNTIME_DIR}/printout/module/cups_queue.cpp
  ${RUNTIME_DIR}/printout/module/monospace_font.cpp
  ${RUNTIME_DIR}/printout/module/page_pdf.cpp
  ${RUNTIME_DIR}/printout/module/paper_size.cpp)
set(PRINTOUT_MODULE_ENTRY ${RUNTIME_DIR}/printout/module/module_entry.cpp)

# The window: SDL2, its sound and its voice.
set(WINDOW_SOURCES
  ${RUNTIME_DIR}/window/alsa_messages.cpp
  ${RUNTIME_DIR}/window/audio_mixer.cpp
  ${RUNTIME_DIR}/window/audio_output.cpp
  ${RUNTIME_DIR}/window/espeak_library.cpp
  ${RUNTIME_DIR}/window/key_translator.cpp
  ${RUNTIME_DIR}/window/local_clock.cpp
  ${RUNTIME_DIR}/window/screen_scaling.cpp
  ${RUNTIME_DIR}/window/sdl_session.cpp
  ${RUNTIME_DIR}/window/tune_synth.cpp
  ${RUNTIME_DIR}/window/video_drivers.cpp
  ${RUNTIME_DIR}/window/window_backend.cpp
  ${RUNTIME_DIR}/window/window_display.cpp
  ${RUNTIME_DIR}/window/window_keys.cpp
  ${RUNTIME_DIR}/window/window_speaker.cpp
  ${RUNTIME_DIR}/window/window_voice.cpp)

# The browser backend; its pure parts are built on the desktop too, for the tests.
set(RUNTIME_WEB_PURE_SOURCES
  ${RUNTIME_DIR}/web/page_keys.cpp
  ${RUNTIME_DIR}/web/printout_html.cpp)
set(RUNTIME_WEB_SOURCES
  ${RUNTIME_WEB_PURE_SOURCES}
  ${RUNTIME_DIR}/web/page_bridge.cpp
  ${RUNTIME_DIR}/web/web_backend.cpp
  ${RUNTIME_DIR}/web/web_session.cpp)
