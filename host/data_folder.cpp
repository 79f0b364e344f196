// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/data_folder.h"

#include "runtime/control.h"
#include "runtime/files/folder_files.h"

#include <cstdlib>
#include <system_error>

#include "runtime/settings/settings.h"

namespace tutor {
namespace {

constexpr const char* kFolderName = "tutorhub";
constexpr const char* kFolderSetting = "data-folder";
constexpr const char* kTeacherCodeSetting = "teacher-code";
constexpr size_t kLongestSettingsFile = 64 * 1024;

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool IsSet(const std::optional<std::string>& value) { return value && !value->empty(); }

struct SettingsLines {
  std::optional<DataFolderChoice> folder;
  std::vector<ProgramSetting> programs;
};

// The settings file's lines: the data folder's, with where it stands, and the programs' own;
// nothing when the file is missing.
SettingsLines ReadSettingsFile(const std::filesystem::path& file) {
  // A folder, FIFO or device there is an error naming it, never a quiet fall back to the
  // user's own folder; nothing is waited on or read without a bound.
  std::optional<std::string> text;
  try {
    text = ReadSmallFile(file, kLongestSettingsFile);
  } catch (const ServiceFault& fault) {
    throw DataFolderError(fault.what());
  }
  SettingsLines lines;
  if (!text) return lines;
  try {
    const Settings settings = ParseSettings(*text, file.string());
    if (const Setting* folder = settings.Find(kFolderSetting)) {
      lines.folder = DataFolderChoice{folder->value, DataFolderSource::kSystemSettings,
                                      settings.Origin(*folder)};
    }
    if (const Setting* code = settings.Find(kTeacherCodeSetting)) {
      lines.programs.push_back({code->name, code->value, settings.Origin(*code)});
    }
    if (const Setting* server = settings.Find("server")) {
      lines.programs.push_back({server->name, server->value, settings.Origin(*server)});
    }
  } catch (const SettingsError& fault) {
    throw DataFolderError(fault.what());
  }
  return lines;
}

}  // namespace

std::vector<ProgramSetting> ReadProgramSettings(const std::filesystem::path& settingsFile) {
  return ReadSettingsFile(settingsFile).programs;
}

DataFolderInputs ProcessDataFolderInputs(std::optional<std::string> dirOption) {
  DataFolderInputs inputs;
  inputs.dirOption = std::move(dirOption);
  inputs.folderVariable = Variable(kDataFolderVariable);
  inputs.settingsFile = TUTOR_SYSTEM_SETTINGS;
  inputs.xdgDataHome = Variable("XDG_DATA_HOME");
  inputs.home = Variable("HOME");
  return inputs;
}

DataFolderChoice ChooseDataFolder(const DataFolderInputs& inputs) {
  if (inputs.dirOption) {
    if (inputs.dirOption->empty()) throw DataFolderError("--dir wants a folder");
    return {*inputs.dirOption, DataFolderSource::kCommandLine, "--dir"};
  }
  if (IsSet(inputs.folderVariable)) {
    // As in the settings file: every program may start in another folder.
    if ((*inputs.folderVariable)[0] != '/') {
      throw DataFolderError(std::string(kDataFolderVariable) + " wants an absolute path, not \"" +
                            *inputs.folderVariable + "\"");
    }
    return {*inputs.folderVariable, DataFolderSource::kEnvironment, kDataFolderVariable};
  }
  if (auto setting = ReadSettingsFile(inputs.settingsFile).folder) return *setting;
  // A relative XDG_DATA_HOME is to be ignored, as if it were not set.
  if (IsSet(inputs.xdgDataHome) && (*inputs.xdgDataHome)[0] == '/') {
    return {std::filesystem::path(*inputs.xdgDataHome) / kFolderName, DataFolderSource::kUserData,
            "XDG_DATA_HOME"};
  }
  if (!IsSet(inputs.home)) {
    throw DataFolderError("no home folder (HOME is not set); give the data folder with --dir");
  }
  return {std::filesystem::path(*inputs.home) / ".local" / "share" / kFolderName,
          DataFolderSource::kUserData, "HOME"};
}

void PrepareDataFolder(const DataFolderChoice& choice) {
  std::error_code error;
  if (choice.source == DataFolderSource::kUserData) {
    std::filesystem::create_directories(choice.folder, error);
    if (error) {
      throw DataFolderError("cannot make the data folder " + choice.folder.string() + ": " +
                            error.message());
    }
    return;
  }
  const std::string named =
      "the data folder " + choice.folder.string() + " (from " + choice.origin + ")";
  const std::filesystem::file_status status = std::filesystem::status(choice.folder, error);
  if (std::filesystem::is_directory(status)) return;
  if (std::filesystem::exists(status)) throw DataFolderError(named + " is not a folder");
  // A folder on the way that this account may not enter is not the same as a missing one.
  if (error && error != std::errc::no_such_file_or_directory &&
      error != std::errc::not_a_directory) {
    throw DataFolderError(named + " cannot be reached: " + error.message());
  }
  throw DataFolderError(named + " is not there");
}

}  // namespace tutor
