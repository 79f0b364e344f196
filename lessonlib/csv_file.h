// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line added at the end of a comma-separated file that a class folder keeps (the history, the
// answers): never through a link or into a FIFO, a new file made whole with its header and
// writable for the folder's group, and each line one write that is taken back when it is torn.
// And the same files read back within a bound.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tutor::csv {

enum class AppendOutcome { kAppended, kFailed };

// What the messages of a failed append say: "history: cannot write ... (the result is kept in
// the score file)".
struct AppendWords {
  std::string_view label;     // "history"
  std::string_view keptNote;  // "the result is kept in the score file"
};

// Adds the line at the end of folder/name, with the header first when the file is new or
// empty, and on a line of its own when the file's last line has no line end. A failure is said in one line on standard error and never stops a lesson.
AppendOutcome AppendLine(const std::filesystem::path& folder, std::string_view name,
                         std::string_view header, std::string_view line, AppendWords words);

// A file's text for reading, at most mostBytes of it: beyond that the oldest lines are left
// out. Each note is one short line for the screen, saying what was left out or why the file
// was not read; "" and no note when the file is not there yet.
struct FolderText {
  std::string text;
  std::vector<std::string> notes;
};
FolderText ReadTail(const std::filesystem::path& folder, std::string_view name, size_t mostBytes);

}  // namespace tutor::csv
