// SPDX-License-Identifier: GPL-3.0-or-later
// The window program started where no window can open: one line and status 1, at once. The
// built tutorhub runs in a child process with only the environment each case gives it.
#ifdef TUTOR_HAVE_WINDOW
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/window/video_drivers.h"
#include "tests/headless_rig.h"

namespace tutor {
namespace {

using Clock = std::chrono::steady_clock;
// Only a guard against a child that hangs; the no-display cases end within milliseconds.
constexpr auto kChildDeadline = std::chrono::seconds(30);

enum class DataFolder { kMade, kMissing };

// tutorhub started in folder with the given variables (and the sanitizers' settings, when the
// tests run under them) and nothing else.
class Child {
 public:
  Child(const std::filesystem::path& folder, std::vector<std::string> variables,
        DataFolder dataFolder = DataFolder::kMade) {
    variables.push_back("PATH=/usr/bin:/bin");
    variables.push_back("HOME=" + folder.string());
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
      const char* value = std::getenv(name);
      if (value != nullptr) variables.push_back(std::string(name) + "=" + value);
    }
    // The message bus library keeps what SDL's X11 probe had it allocate until the process
    // ends; under the leak checker that would be a second line of output that is not ours.
    const std::filesystem::path suppressions = folder / "leaks.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const char* leakOptions = std::getenv("LSAN_OPTIONS");
    variables.push_back("LSAN_OPTIONS=" + std::string(leakOptions ? leakOptions : "") +
                        (leakOptions ? ":" : "") +
                        "print_suppressions=0:suppressions=" + suppressions.string());
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    const std::string data = (folder / "data").string();
    if (dataFolder == DataFolder::kMade) std::filesystem::create_directories(data);
    std::vector<char*> arguments = {const_cast<char*>(TUTORHUB_PATH), const_cast<char*>("--dir"),
                                    const_cast<char*>(data.c_str()), nullptr};
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipeEnds[1], STDERR_FILENO);
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      if (::chdir(folder.c_str()) != 0) ::_exit(127);
      ::execve(arguments[0], arguments.data(), environment.data());
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
  }
  ~Child() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
  }

  bool started() const { return pid_ > 0 && output_ >= 0; }
  void Signal(int signal) const { ::kill(pid_, signal); }

  // Everything the child wrote until it ended, and its exit status (-1 when it did not exit
  // by itself before the deadline).
  struct Ending {
    std::string output;
    int status;
  };
  Ending Wait() {
    Ending ending{"", -1};
    const auto deadline = Clock::now() + kChildDeadline;
    for (char buffer[512];;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd wanted{output_, POLLIN, 0};
      if (left <= 0 || ::poll(&wanted, 1, static_cast<int>(left)) <= 0) return ending;
      const ssize_t read = ::read(output_, buffer, sizeof buffer);
      if (read <= 0) break;
      ending.output.append(buffer, static_cast<size_t>(read));
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) {
      exited_ = true;
      if (WIFEXITED(status)) ending.status = WEXITSTATUS(status);
    }
    return ending;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool exited_ = false;
};

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> variables;
  const char* line;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysSoInOneLineAndExitsWithOne) {
  test_support::TempFolder folder;
  std::vector<std::string> variables = GetParam().variables;
  variables.push_back("XDG_RUNTIME_DIR=" + folder.path().string());
  Child child(folder.path(), variables);
  ASSERT_TRUE(child.started());
  const Child::Ending ending = child.Wait();
  EXPECT_EQ(ending.status, 1);
  EXPECT_EQ(ending.output, std::string("tutorhub: no display: ") + GetParam().line +
                               "; set DISPLAY or run under a desktop\n");
}

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplayTest,
    ::testing::Values(
        NoDisplayCase{"NoDesktopVariables", {}, "DISPLAY and WAYLAND_DISPLAY are not set"},
        NoDisplayCase{
            "EmptyDriverChoice", {"SDL_VIDEODRIVER="}, "DISPLAY and WAYLAND_DISPLAY are not set"},
        NoDisplayCase{
            "X11ServerGone", {"DISPLAY=:997"}, "cannot reach the desktop at DISPLAY=:997"},
        NoDisplayCase{"WaylandGone",
                      {"WAYLAND_DISPLAY=no-such-wayland"},
                      "cannot reach the desktop at WAYLAND_DISPLAY=no-such-wayland"}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& param) { return param.param.name; });

// Without XDG_RUNTIME_DIR too, as over a plain SSH login: still only the one line.
TEST(NoDisplayBareLogin, NoWordFromTheWaylandProbe) {
  test_support::TempFolder folder;
  Child child(folder.path(), {});
  ASSERT_TRUE(child.started());
  const Child::Ending ending = child.Wait();
  EXPECT_EQ(ending.status, 1);
  EXPECT_EQ(ending.output,
            "tutorhub: no display: DISPLAY and WAYLAND_DISPLAY are not set; set DISPLAY or run "
            "under a desktop\n");
}

// SDL's dummy driver keeps every frame the program shows as a picture file in its folder.
TEST(NoDisplayBareLogin, DriverTheUserAsksForStillOpens) {
  test_support::TempFolder folder;
  Child child(folder.path(),
              {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_VIDEO_DUMMY_SAVE_FRAMES=1"});
  ASSERT_TRUE(child.started());
  std::filesystem::path frame;
  const auto deadline = Clock::now() + kChildDeadline;
  while (frame.empty() && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().extension() == ".bmp") frame = entry.path();
    }
  }
  ASSERT_FALSE(frame.empty()) << "no frame shown";
  child.Signal(SIGTERM);  // SDL turns it into a window close
  const Child::Ending ending = child.Wait();
  EXPECT_EQ(ending.status, 0) << ending.output;
  EXPECT_EQ(ending.output, "");
  // The first frame is the whole menu screen at the window's starting size, not a blank.
  SDL_Surface* picture = SDL_LoadBMP(frame.c_str());
  ASSERT_NE(picture, nullptr) << SDL_GetError();
  EXPECT_EQ(picture->w, 960);
  EXPECT_EQ(picture->h, 600);
  SDL_FreeSurface(picture);
}

// The first frame SDL's dummy driver saved in the folder, or "" when none came in time.
std::filesystem::path FirstFrame(const std::filesystem::path& folder) {
  const auto deadline = Clock::now() + kChildDeadline;
  while (Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".bmp") return entry.path();
    }
  }
  return {};
}

// A class folder that is not there opens the window with the fault's screen; once it is closed
// the program ends as it did without a window: its line on standard error and status 1.
TEST(FaultInTheWindow, MissingClassFolderIsShownThenEndsWithOne) {
  test_support::TempFolder folder;
  Child child(folder.path(),
              {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_VIDEO_DUMMY_SAVE_FRAMES=1"},
              DataFolder::kMissing);
  ASSERT_TRUE(child.started());
  const std::filesystem::path frame = FirstFrame(folder.path());
  ASSERT_FALSE(frame.empty()) << "no window for the fault";
  child.Signal(SIGTERM);
  const Child::Ending ending = child.Wait();
  EXPECT_EQ(ending.status, 1);
  EXPECT_EQ(ending.output, "tutorhub: the data folder " + (folder.path() / "data").string() +
                               " (from --dir) is not there\n");
  SDL_Surface* picture = SDL_LoadBMP(frame.c_str());
  ASSERT_NE(picture, nullptr) << SDL_GetError();
  EXPECT_EQ(picture->w, 960);
  SDL_FreeSurface(picture);
}

TEST(VideoDriverChoiceTest, DesktopsTheEnvironmentNames) {
  struct Case {
    DisplayEnvironment environment;
    DriverChoice choice;
    const char* drivers;
  };
  const std::vector<Case> cases = {
      {{"", "", ""}, DriverChoice::kNoDisplay, ""},
      {{"", ":0", ""}, DriverChoice::kFromDesktop, "x11"},
      {{"", "", "wayland-0"}, DriverChoice::kFromDesktop, "wayland"},
      {{"", ":0", "wayland-0"}, DriverChoice::kFromDesktop, "x11,wayland"},
      {{"dummy", "", ""}, DriverChoice::kUsersOwn, ""},
      {{"wayland", ":0", ""}, DriverChoice::kUsersOwn, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment.videoDriver + "|" + c.environment.x11Display + "|" +
                 c.environment.waylandDisplay);
    const VideoDrivers drivers = ChooseVideoDrivers(c.environment);
    EXPECT_EQ(drivers.choice, c.choice);
    EXPECT_EQ(drivers.drivers, c.drivers);
  }
}

}  // namespace
}  // namespace tutor
#endif
