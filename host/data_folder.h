// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a program keeps the score file and printouts. The first of these that is set wins:
//   1. --dir FOLDER on the command line;
//   2. the TUTORHUB_DIR environment variable;
//   3. a data-folder line in the system-wide settings file (/etc/tutorhub.conf), so that a
//      technician points every user of a machine at one class folder;
//   4. the user's own folder, $XDG_DATA_HOME/tutorhub (~/.local/share/tutorhub).
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tutor {

inline constexpr const char* kDataFolderVariable = "TUTORHUB_DIR";

enum class DataFolderSource { kCommandLine, kEnvironment, kSystemSettings, kUserData };

struct DataFolderChoice {
  std::filesystem::path folder;
  DataFolderSource source = DataFolderSource::kUserData;
  std::string origin;  // for messages: "--dir", "TUTORHUB_DIR", "/etc/tutorhub.conf:3", ...
};

// Everything the choice depends on, so that it can be made without touching the process.
struct DataFolderInputs {
  std::optional<std::string> dirOption;
  std::optional<std::string> folderVariable;  // TUTORHUB_DIR
  std::filesystem::path settingsFile;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
};

// A setting that cannot be used: an unreadable or malformed settings file, a relative class
// folder, no home folder. The message says which setting and why.
class DataFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The inputs of this process: its environment and the system-wide settings file.
DataFolderInputs ProcessDataFolderInputs(std::optional<std::string> dirOption);

// A line of the settings file for the programs themselves: the teacher-code.
struct ProgramSetting {
  std::string name;
  std::string value;
  std::string origin;  // "/etc/tutorhub.conf:5"
};

// The settings file's lines for the programs; none when the file is missing. Throws
// DataFolderError for a file that cannot be read or a line that is not a setting.
std::vector<ProgramSetting> ReadProgramSettings(const std::filesystem::path& settingsFile);

// Picks the folder; throws DataFolderError.
DataFolderChoice ChooseDataFolder(const DataFolderInputs& inputs);

// Makes the chosen folder ready: the user's own folder is created when missing; a folder named
// by a setting must exist already (a class folder on a network share that is not mounted must
// not quietly become a local one). Throws DataFolderError.
void PrepareDataFolder(const DataFolderChoice& choice);

}  // namespace tutor
