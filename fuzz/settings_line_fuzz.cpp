// SPDX-License-Identifier: GPL-3.0-or-later
// A system-wide settings file of any bytes: the data folder chosen from it is an absolute path
// named by one of its lines, or the user's own folder when no line names one, or an error that
// names the file; nothing else, and never a wait.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "host/data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("settings-line-fuzz-" + std::to_string(::getpid()) + ".conf");
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  const tutor::DataFolderInputs inputs{std::nullopt, std::nullopt, file, "/xdg", "/home/ann"};
  try {
    const tutor::DataFolderChoice choice = tutor::ChooseDataFolder(inputs);
    if (choice.source == tutor::DataFolderSource::kSystemSettings) {
      FUZZ_CHECK(!choice.folder.empty() && choice.folder.string().front() == '/');
      FUZZ_CHECK(choice.origin.rfind(file.string() + ":", 0) == 0);
      const long line = std::stol(choice.origin.substr(file.string().size() + 1));
      FUZZ_CHECK(line >= 1 && line <= std::count(text.begin(), text.end(), '\n') + 1);
    } else {
      FUZZ_CHECK(choice.source == tutor::DataFolderSource::kUserData);
      FUZZ_CHECK(choice.folder == "/xdg/tutorhub");
    }
  } catch (const tutor::DataFolderError& error) {
    FUZZ_CHECK(std::string(error.what()).rfind(file.string(), 0) == 0);
  }
  return 0;
}
