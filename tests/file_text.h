// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files as the tests read them back: whole, byte for byte.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tutor::test_support {

// The file's bytes as they stand; "" for a file that is not there.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// The score file's bytes in the folder, whatever the letter case of its name; "" without one.
inline std::string ScoreFileBytes(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (name == "scores.dat") return ReadWholeFile(entry.path());
  }
  return "";
}

}  // namespace tutor::test_support
