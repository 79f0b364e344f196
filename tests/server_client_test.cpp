// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop lessons recording through the class server: a lesson's set lands in the server's
// folder and not in this computer's; a set made while the server is down waits in the outbox,
// says so on the screen, and goes with the next set once the server is back, counted once.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "factdrill/factdrill.h"
#include "host/score_store_choice.h"
#include "lessonlib/score_history.h"
#include "server/server_score_store.h"
#include "tests/headless_rig.h"
#include "tests/lesson_probe.h"
#include "tests/server_rig.h"

namespace tutor::score {
namespace {

using test_support::HeadlessRig;
using test_support::ServerProcess;
using test_support::TempFolder;

// A missing or unreadable file reads as an empty string instead of throwing, so a test that
// expects bytes fails at its comparison.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text must fit in sixteen characters with its terminator: a date such as 01-04-2027 takes
// eleven. With a longer format strftime leaves the array's contents unspecified.
std::string Today(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// Counts line ends, so a last line without one is left out, and a missing outbox counts as zero.
size_t OutboxLines(const std::filesystem::path& folder) {
  const std::string text = ReadBytes(folder / std::string(kOutboxFileName));
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The rig must stay declared before the store: members are initialised in that order, and the
// store takes the rig's folder path. The notices vector is held by reference and must outlive the
// lesson.
struct DesktopLesson {
  DesktopLesson(int port, std::vector<std::string>& notices)
      : rig(Options()),
        store("http://127.0.0.1:" + std::to_string(port) + "/", rig.folder.path(),
              [&notices](std::string text) { notices.push_back(std::move(text)); }) {}

  static HeadlessOptions Options() {
    HeadlessOptions options;
    options.date = Today("%m-%d-%Y");
    return options;
  }

  void Record(int modeSlot, int problems, int right) {
    test_support::LessonProbe lesson(rig, kFactdrillVariant);
    lesson.UseScoreStore(store);
    lesson.RecordName = "Room 4";
    lesson.GreetName = "Ann";
    lesson.RecordLessonResult(1, modeSlot, problems, right);
  }

  HeadlessRig rig;
  ServerScoreStore store;
};

TEST(ServerScoreStore, ALessonsSetLandsInTheServersFolder) {
  TempFolder served;
  ServerProcess server({"--dir", served.path().string()});
  std::vector<std::string> notices;
  DesktopLesson desktop(server.Port(), notices);
  desktop.Record(2, 10, 8);
  // Fifteen columns of record name and seven of greeting name come first, then four digits a slot:
  // slot 1 is still 0000, slot 2 holds 10 problems and 8 right as 1008.
  EXPECT_EQ(ReadBytes(served.path() / "Scores.DAT"),
            "Room 4         Ann    00001008" + std::string(24, '0'));
  EXPECT_FALSE(std::filesystem::exists(desktop.rig.folder.path() / "Scores.DAT"));
  EXPECT_EQ(OutboxLines(desktop.rig.folder.path()), 0u);
  EXPECT_EQ(notices, std::vector<std::string>{});
}

TEST(ServerScoreStore, ASetMadeWithTheServerDownWaitsAndGoesWithTheNextOnce) {
  TempFolder served;
  auto server = std::make_unique<ServerProcess>(std::vector<std::string>{"--dir",
                                                                         served.path().string()});
  // The port is kept because the lesson's store has its address fixed when it is built; the second
  // server must listen on the same one to be found.
  const int port = server->Port();
  server->Kill(SIGKILL);
  std::vector<std::string> notices;
  DesktopLesson desktop(port, notices);
  desktop.Record(1, 5, 4);
  EXPECT_EQ(OutboxLines(desktop.rig.folder.path()), 1u);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("kept here"), std::string::npos) << notices[0];
  // The constructor returns once the new server has printed its address, so the next set meets a
  // listening server. The old object's destructor then does nothing, as Kill has already cleared
  // its pid.
  server = std::make_unique<ServerProcess>(std::vector<std::string>{"--dir",
                                                                    served.path().string()},
                                           port);
  desktop.Record(2, 10, 9);
  EXPECT_EQ(OutboxLines(desktop.rig.folder.path()), 0u);
  EXPECT_EQ(history::ParseHistory(ReadBytes(served.path() / "history.csv")).size(), 2u);
  // Past the 22 columns of names, 0504 is the set that waited (slot 1, 5 problems, 4 right) and
  // 1009 the one made after the restart.
  EXPECT_EQ(ReadBytes(served.path() / "Scores.DAT").substr(22, 8), "05041009");
  // Sent again (a reply lost on the way), it still counts once.
  EXPECT_EQ(desktop.store.SendOutbox(), 0u);
  EXPECT_EQ(history::ParseHistory(ReadBytes(served.path() / "history.csv")).size(), 2u);
}

TEST(ServerScoreStore, IsTheStoreWhenTheSettingsNameAServer) {
  HeadlessRig rig;
  EXPECT_EQ(dynamic_cast<ServerScoreStore*>(MakeScoreStore(rig.runtime).get()), nullptr);
  rig.runtime.SetSystemSetting("server", {"http://10.0.0.5:8080/4b/", "/etc/tutorhub.conf:3"});
  const auto store = MakeScoreStore(rig.runtime);
  // The cast tells which kind of store was chosen: it gives null for another kind, as in the check
  // made before the setting was there.
  auto* server = dynamic_cast<ServerScoreStore*>(store.get());
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->Address(), "http://10.0.0.5:8080/4b/");
  EXPECT_EQ(server->ReadClass().notes.back(), "http://10.0.0.5:8080/4b/teacher/");
}

}  // namespace
}  // namespace tutor::score
