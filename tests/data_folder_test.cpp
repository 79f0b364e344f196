// SPDX-License-Identifier: GPL-3.0-or-later
// Which data folder a program uses: --dir, then TUTORHUB_DIR, then the system-wide settings
// file, then the user's own folder; and what is made ready or refused before the start.
#include "host/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "tests/test_support.h"
#include "tests/unprivileged_user.h"

namespace tutor {
namespace {

using Text = std::optional<std::string>;

// One row of the table: the five inputs, strongest first, then the folder and source expected. An
// input without a value is not set at all, which is not the same as an empty text; settings holds
// the text of the settings file, and no file is written when it has no value.
struct ChoiceCase {
  const char* name;
  Text dirOption, folderVariable, settings, xdgDataHome, home;
  std::string folder;
  DataFolderSource source;
};

// GoogleTest calls this to print a parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

// Writes the settings file as a side effect, but only for a case that has one. The stream is a
// temporary, closed at the end of its statement, so the text is on disk before ChooseDataFolder
// reads it.
DataFolderInputs Inputs(const ChoiceCase& c, const std::filesystem::path& settingsFile) {
  if (c.settings) std::ofstream(settingsFile) << *c.settings;
  return {c.dirOption, c.folderVariable, settingsFile, c.xdgDataHome, c.home};
}

// An input that is not set. Empty texts are passed as "" instead, and they differ by input: an
// empty variable counts as unset, while an empty --dir is refused.
const Text kNone;

class DataFolderChoiceTest : public ::testing::TestWithParam<ChoiceCase> {
 protected:
  test_support::TempFolder temp;
  // Built from temp, so it must stay declared after it. This is just a path: no file is there
  // until a test makes one.
  std::filesystem::path settingsFile = temp.path() / "tutorhub.conf";
};

// ChooseDataFolder only picks a folder here. The test makes none of the folders named in the
// table; whether a folder is there is a matter for PrepareDataFolder.
TEST_P(DataFolderChoiceTest, TheFirstSetWayWins) {
  const ChoiceCase& c = GetParam();
  const DataFolderChoice choice = ChooseDataFolder(Inputs(c, settingsFile));
  EXPECT_EQ(choice.folder, c.folder);
  EXPECT_EQ(choice.source, c.source);
}

// Each case leaves the weaker ways set where it can, so a wrong order would give a different
// folder. With --dir a relative folder such as "here" is taken as it stands, unlike in the
// variable or the settings file. Blanks around a settings value are dropped and those inside it
// kept, as in "/srv/class 4b". A relative XDG folder is passed over without an error.
INSTANTIATE_TEST_SUITE_P(
    Ways, DataFolderChoiceTest,
    ::testing::Values(
        ChoiceCase{"DirOptionBeforeAll", "here", "/var/class", "data-folder = /srv/class\n", "/xdg",
                   "/home/ann", "here", DataFolderSource::kCommandLine},
        ChoiceCase{"VariableBeforeSettings", kNone, "/var/class", "data-folder = /srv/class\n",
                   "/xdg", "/home/ann", "/var/class", DataFolderSource::kEnvironment},
        ChoiceCase{"EmptyVariableIsUnset", kNone, "", "data-folder = /srv/class\n", "/xdg",
                   "/home/ann", "/srv/class", DataFolderSource::kSystemSettings},
        ChoiceCase{"SettingsWithCommentsAndBlanks", kNone, kNone,
                   "# the lab's file server\n\n   data-folder =  /srv/class 4b  \n", "/xdg",
                   "/home/ann", "/srv/class 4b", DataFolderSource::kSystemSettings},
        ChoiceCase{"SettingsWithoutTheLine", kNone, kNone, "# nothing set yet\n", "/xdg",
                   "/home/ann", "/xdg/tutorhub", DataFolderSource::kUserData},
        ChoiceCase{"NoSettingsFile", kNone, kNone, kNone, "/xdg", "/home/ann", "/xdg/tutorhub",
                   DataFolderSource::kUserData},
        ChoiceCase{"RelativeXdgIsIgnored", kNone, kNone, kNone, "xdg", "/home/ann",
                   "/home/ann/.local/share/tutorhub", DataFolderSource::kUserData},
        ChoiceCase{"HomeWithoutXdg", kNone, kNone, kNone, kNone, "/home/ann",
                   "/home/ann/.local/share/tutorhub", DataFolderSource::kUserData}),
    test_support::CaseName());

// The variable and the XDG folder have no field because the test leaves both unset in every case.
struct RefusalCase {
  const char* name;
  Text dirOption, settings, home;
  std::string message;  // a part of the message
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class DataFolderRefusal : public ::testing::TestWithParam<RefusalCase> {
 protected:
  test_support::TempFolder temp;
  std::filesystem::path settingsFile = temp.path() / "tutorhub.conf";
};

TEST_P(DataFolderRefusal, SaysWhichSettingAndWhy) {
  const RefusalCase& c = GetParam();
  if (c.settings) std::ofstream(settingsFile) << *c.settings;
  const DataFolderInputs inputs{c.dirOption, kNone, settingsFile, kNone, c.home};
  try {
    ChooseDataFolder(inputs);
    // Reached only when nothing was thrown. An exception of another type is not caught here, and
    // GoogleTest then fails the test by itself.
    ADD_FAILURE() << "chose a folder";
  } catch (const DataFolderError& error) {
    std::string message = error.what();
    const std::string file = settingsFile.string();
    // The temporary folder's path is not known to the table, so a leading file name is replaced by
    // a fixed word: "<folder>/tutorhub.conf:2: ..." becomes "SETTINGS:2: ...". Messages about HOME
    // or --dir do not begin with the file and stay as they are.
    if (message.compare(0, file.size(), file) == 0)
      message = "SETTINGS" + message.substr(file.size());
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DataFolderRefusal,
    ::testing::Values(RefusalCase{"RelativeClassFolder", kNone, "# lab 2\ndata-folder = class4b\n",
                                  "/home/ann", "SETTINGS:2: data-folder wants an absolute path"},
                      RefusalCase{"EmptyClassFolder", kNone, "data-folder =\n", "/home/ann",
                                  "SETTINGS:1: data-folder has no value"},
                      RefusalCase{"MisspeltSetting", kNone, "data_folder = /srv/class\n",
                                  "/home/ann", "SETTINGS:1: unknown setting \"data_folder\""},
                      RefusalCase{"LineWithoutValue", kNone, "/srv/class\n", "/home/ann",
                                  "SETTINGS:1: expected NAME = VALUE"},
                      RefusalCase{"NoHomeFolder", kNone, kNone, kNone, "HOME is not set"},
                      RefusalCase{"EmptyDirOption", "", kNone, "/home/ann",
                                  "--dir wants a folder"}),
    test_support::CaseName());

// The make function puts something other than a plain, short file at the settings path. It is a
// plain function pointer, so the lambdas in the table must not capture anything.
struct HostileSettingsCase {
  const char* name;
  void (*make)(const std::filesystem::path& path);
  std::string message;  // after the file's name
};

void PrintTo(const HostileSettingsCase& c, std::ostream* out) { *out << c.name; }

class HostileSettingsFile : public ::testing::TestWithParam<HostileSettingsCase> {
 protected:
  test_support::TempFolder temp;
  std::filesystem::path settingsFile = temp.path() / "tutorhub.conf";
};

// Never a quiet fall back to the user's own folder, never a wait or an endless read.
TEST_P(HostileSettingsFile, IsAnErrorNamingIt) {
  GetParam().make(settingsFile);
  // Both the XDG and the home folder are set, so a fall back would succeed and be reported as a
  // failure below.
  const DataFolderInputs inputs{kNone, kNone, settingsFile, "/xdg", "/home/ann"};
  try {
    ChooseDataFolder(inputs);
    ADD_FAILURE() << "chose a folder";
  } catch (const DataFolderError& error) {
    // The whole message is compared, unlike in the refusal cases above, where a part is enough.
    EXPECT_EQ(std::string(error.what()), settingsFile.string() + ": " + GetParam().message);
  }
}

// Opening a FIFO to read waits for a writer, and /dev/zero never comes to an end, so a plain read
// of either would hang the program. The 70000 number signs would be one harmless comment line if
// read; it is the length alone, above 65536, that is refused.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HostileSettingsFile,
    ::testing::Values(
        HostileSettingsCase{"Folder",
                            [](const auto& path) { std::filesystem::create_directory(path); },
                            "cannot read: it is a folder, not a file"},
        HostileSettingsCase{"Fifo", [](const auto& path) { ::mkfifo(path.c_str(), 0644); },
                            "cannot read: it is a FIFO, not a file"},
        HostileSettingsCase{
            "LinkToDevZero",
            [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
            "cannot read: it is a link to /dev/zero, which is a device, not a file"},
        // A link onto a share that is not mounted: never taken as no settings file at all.
        HostileSettingsCase{
            "DanglingLink",
            [](const auto& path) {
              // A check that follows links would report that nothing exists here, just as for a
              // missing file, which NoSettingsFile shows is allowed. The link itself has to be
              // noticed.
              std::filesystem::create_symlink("/nonexistent/share/tutorhub.conf", path);
            },
            "cannot read: it is a link to /nonexistent/share/tutorhub.conf, which is not there"},
        HostileSettingsCase{"LinkToAFolder",
                            [](const auto& path) { std::filesystem::create_symlink("/", path); },
                            "cannot read: it is a link to /, which is a folder, not a file"},
        HostileSettingsCase{"InsideAFile",
                            [](const auto& path) {
                              // The link leads through a regular file as if it were a folder, so
                              // looking up its target fails with "Not a directory" and not with
                              // "not there".
                              std::ofstream(path.parent_path() / "file") << "x";
                              std::filesystem::create_symlink(path.parent_path() / "file/x", path);
                            },
                            "cannot read: Not a directory"},
        HostileSettingsCase{
            "LongerThanASettingsFile",
            [](const auto& path) { std::ofstream(path) << std::string(70000, '#'); },
            "cannot read: longer than the 65536 bytes a settings file may have"}),
    test_support::CaseName());

// An administrator's link onto a real settings file is followed.
TEST(SettingsFileLink, ToARegularFileIsRead) {
  test_support::TempFolder temp;
  std::ofstream(temp.path() / "real.conf") << "data-folder = /srv/class/4b\n";
  std::filesystem::create_symlink(temp.path() / "real.conf", temp.path() / "tutorhub.conf");
  const DataFolderInputs inputs{kNone, kNone, temp.path() / "tutorhub.conf", "/xdg", "/home/ann"};
  const DataFolderChoice choice = ChooseDataFolder(inputs);
  EXPECT_EQ(choice.folder, "/srv/class/4b");
  // The origin names the link the program was given, not real.conf behind it, followed by the
  // number of the line that set the folder.
  EXPECT_EQ(choice.origin, (temp.path() / "tutorhub.conf").string() + ":1");
}

// A file this account may not read is a fault naming it, never a missing file.
TEST(SettingsFileLink, UnreadableFileIsAFaultForAnOrdinaryAccount) {
  test_support::TempFolder temp;
  const std::filesystem::path file = temp.path() / "tutorhub.conf";
  std::ofstream(file) << "data-folder = /srv/class/4b\n";
  // Replaces all permission bits with write for the owner, so nobody is granted reading. Root
  // could read the file all the same, which is why the choice is made through AsUnprivilegedUser.
  std::filesystem::permissions(file, std::filesystem::perms::owner_write);
  // The outcome comes back as text, either "read" or the error message, and is checked out here in
  // the test itself.
  const std::string said = test_support::AsUnprivilegedUser(temp.path(), [&] {
    try {
      ChooseDataFolder(DataFolderInputs{kNone, kNone, file, "/xdg", "/home/ann"});
      return std::string("read");
    } catch (const DataFolderError& error) {
      return std::string(error.what());
    }
  });
  EXPECT_EQ(said, file.string() + ": cannot read: Permission denied");
}

TEST(DataFolderVariable, MustBeAnAbsolutePathLikeTheSettingsLine) {
  // The settings file does not exist and a home folder is set, so the relative variable is the
  // only thing that can be refused; it is not skipped in favour of the home folder.
  const DataFolderInputs inputs{kNone, "class4b", "/nonexistent/tutorhub.conf", kNone, "/home/a"};
  try {
    ChooseDataFolder(inputs);
    ADD_FAILURE() << "took a relative folder";
  } catch (const DataFolderError& error) {
    EXPECT_EQ(std::string(error.what()), "TUTORHUB_DIR wants an absolute path, not \"class4b\"");
  }
}

TEST(DataFolderPreparation, MakesTheUsersOwnFolderButNotAClassFolder) {
  test_support::TempFolder temp;
  // Neither "share" nor "tutorhub" exists yet, so the user's own folder has to be made together
  // with its parent.
  const DataFolderChoice own{temp.path() / "share" / "tutorhub", DataFolderSource::kUserData,
                             "HOME"};
  PrepareDataFolder(own);
  EXPECT_TRUE(std::filesystem::is_directory(own.folder));

  // Same situation, a missing folder, but from the system settings: this one is refused. The third
  // field, the origin, is what the message quotes after "from".
  const DataFolderChoice unmounted{temp.path() / "class", DataFolderSource::kSystemSettings,
                                   "/etc/tutorhub.conf:3"};
  try {
    PrepareDataFolder(unmounted);
    ADD_FAILURE() << "a missing class folder was accepted";
  } catch (const DataFolderError& error) {
    EXPECT_EQ(std::string(error.what()), "the data folder " + unmounted.folder.string() +
                                             " (from /etc/tutorhub.conf:3) is not there");
  }
  // The refusal must leave nothing behind: a folder made here would let the next start pass as if
  // the class folder were present.
  EXPECT_FALSE(std::filesystem::exists(unmounted.folder));

  std::filesystem::create_directories(unmounted.folder);
  // The very same choice is accepted once the folder is there, so it was the missing folder that
  // was refused and not the source.
  EXPECT_NO_THROW(PrepareDataFolder(unmounted));

  // Something does exist at this path, but it is a regular file, which gets a message of its own:
  // "is not a folder" in place of "is not there".
  const DataFolderChoice file{temp.path() / "notes.txt", DataFolderSource::kCommandLine, "--dir"};
  std::ofstream(file.folder) << "x";
  try {
    PrepareDataFolder(file);
    ADD_FAILURE() << "a file was taken for the class folder";
  } catch (const DataFolderError& error) {
    EXPECT_EQ(std::string(error.what()),
              "the data folder " + file.folder.string() + " (from --dir) is not a folder");
  }
}

}  // namespace
}  // namespace tutor
