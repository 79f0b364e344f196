// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comma-separated files we keep in a class folder beside the score file (the history, the
// answers): added to a line at a time, and read back within a bound. Nothing is followed
// through a link or waited on (runtime/folder_files.h); what we create stays writable for the
// folder's group.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tutor::csv {

// A file's text for reading, at most mostBytes of it: beyond that the oldest lines are left
// out. Each note is one short line for the screen, saying what was left out or why the file
// was not read; "" and no note when the file is not there yet.
struct FolderText {
  std::string text;
  std::vector<std::string> notes;
};
FolderText ReadFolderCsv(const std::filesystem::path& folder, std::string_view name,
                         size_t mostBytes);

// Adds the lines as one write at the end of folder/name, with the header first when the file is
// new; a write cut short is cut back, so that no torn line runs into the next one. Nothing on
// success, else why not, in a few words naming the file.
std::optional<std::string> AppendToFolderCsv(const std::filesystem::path& folder,
                                             std::string_view name, std::string_view header,
                                             std::string_view lines);

}  // namespace tutor::csv
