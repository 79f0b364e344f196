// SPDX-License-Identifier: GPL-3.0-or-later
// Every mistake a school can make in the settings file, the environment, the command line or
// the data folder, given to the built programs as they are installed: each ends with its line on
// standard error and its exit status, never a signal; a fault shows its screen in the window
// first, in SDL's window without a desktop and in a real X server (Xvfb), and the window shows
// exactly that fault's explanation. Each run has its own view of the mounts, with /etc/
// tutorhub.conf of the case's own over the machine's /etc, so that nothing outside the test
// changes.
#ifdef TUTOR_HAVE_WINDOW
#include <SDL.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "host/fault_screen.h"
#include "runtime/screen/palette.h"
#include "tests/headless_rig.h"
#include "tests/private_mounts.h"
#include "tests/test_support.h"

extern char** environ;

namespace tutor {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test_support::TempFolder;

// A guard against a run that hangs; every case ends within a second or two.
constexpr auto kDeadline = std::chrono::seconds(40);
constexpr auto kStep = std::chrono::milliseconds(20);
constexpr const char* kSettingsFile = "/etc/tutorhub.conf";

// What stands at /etc/tutorhub.conf during the run.
enum class SettingsFile { kNone, kText, kFolder, kFifo, kDanglingLink, kUnreadable };
// Whose account runs the program: an ordinary account is needed where root could read anyway.
enum class Account { kRoot, kOrdinary };
// Whether the program shows the fault in its window before it ends.
enum class Window { kFaultScreen, kNone };

struct BadSetupCase {
  const char* name;
  const char* program;  // as installed: tutorhub, or a lesson started alone
  SettingsFile settings;
  const char* text;  // kText: the file's lines
  std::vector<std::string> arguments;
  std::vector<std::string> variables;  // beyond HOME and PATH; "NAME" alone removes it
  Window window;
  int status;
  // The start of the output; after "PROGRAM: " where the window shows the fault. FOLDER stands
  // for the run's own folder.
  const char* line;
  Account account = Account::kRoot;
};
void PrintTo(const BadSetupCase& c, std::ostream* out) { *out << c.name; }

enum class Display { kNoDesktop, kXServer };

// clang-format off
const BadSetupCase kCases[] = {
    // The settings file's lines: no --dir, so the data folder is not known when the fault is.
    {"UnknownSetting", "tutorhub", SettingsFile::kText, "colour = red\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:1: unknown setting \"colour\""},
    {"SpeechNeitherOnNorOff", "tutorhub", SettingsFile::kText, "# sound\nspeech = maybe\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:2: speech wants on or off"},
    {"SpeechRateTooSlow", "tutorhub", SettingsFile::kText, "speech-rate = 20\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:1: speech-rate wants a whole number from 80"},
    {"SpeechRateNotANumber", "tutorhub", SettingsFile::kText, "speech-rate = fast\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:1: speech-rate wants a whole number"},
    {"SpeechVoiceNotAVoice", "tutorhub", SettingsFile::kText, "speech-voice = \"en us\"\n", {}, {},
     Window::kFaultScreen, 1,
     "/etc/tutorhub.conf:1: speech-voice wants a voice name such as en-us+f3"},
    {"SecondDataFolder", "tutorhub", SettingsFile::kText,
     "data-folder = /srv/a\ndata-folder = /srv/b\n", {}, {}, Window::kFaultScreen, 1,
     "/etc/tutorhub.conf:2: data-folder is set twice, on lines 1 and 2"},
    {"SecondTeacherCode", "tutorhub", SettingsFile::kText,
     "teacher-code = $argon2id$a\nteacher-code = $argon2id$b\n", {}, {}, Window::kFaultScreen, 1,
     "/etc/tutorhub.conf:2: teacher-code is set twice, on lines 1 and 2"},
    {"LineWithoutEquals", "tutorhub", SettingsFile::kText, "/srv/class/4b\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:1: expected NAME = VALUE"},
    {"QuoteLeftOpen", "tutorhub", SettingsFile::kText, "data-folder = \"/srv/room 12\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:1: the closing \" is missing"},
    {"ControlCharacter", "tutorhub", SettingsFile::kText, "speech = on\x01\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:1: a control character"},
    {"EmptyValue", "tutorhub", SettingsFile::kText, "speech =\n", {}, {}, Window::kFaultScreen, 1,
     "/etc/tutorhub.conf:1: speech has no value"},
    {"RelativeDataFolder", "tutorhub", SettingsFile::kText, "data-folder = class4b\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:1: data-folder wants an absolute path"},
    {"ClassFolderNotMounted", "tutorhub", SettingsFile::kText, "data-folder = /srv/no-share/4b\n",
     {}, {}, Window::kFaultScreen, 1,
     "the data folder /srv/no-share/4b (from /etc/tutorhub.conf:1) is not there"},
    {"ClassFolderIsAFile", "tutorhub", SettingsFile::kText, "data-folder = /etc/tutorhub.conf\n",
     {}, {}, Window::kFaultScreen, 1,
     "the data folder /etc/tutorhub.conf (from /etc/tutorhub.conf:1) is not a folder"},
    // The settings file itself.
    {"SettingsFileIsAFolder", "tutorhub", SettingsFile::kFolder, "", {}, {}, Window::kFaultScreen,
     1, "/etc/tutorhub.conf: cannot read: it is a folder, not a file"},
    {"SettingsFileIsAFifo", "tutorhub", SettingsFile::kFifo, "", {}, {}, Window::kFaultScreen, 1,
     "/etc/tutorhub.conf: cannot read: it is a FIFO, not a file"},
    {"SettingsFileLinksToAShareNotMounted", "tutorhub", SettingsFile::kDanglingLink, "", {}, {},
     Window::kFaultScreen, 1,
     "/etc/tutorhub.conf: cannot read: it is a link to /mnt/no-share/tutorhub.conf, which is not "
     "there"},
    {"SettingsFileUnreadable", "tutorhub", SettingsFile::kUnreadable, "speech = on\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf: cannot read: Permission denied",
     Account::kOrdinary},
    {"SettingsFileTooLong", "tutorhub", SettingsFile::kText, nullptr, {}, {}, Window::kFaultScreen,
     1, "/etc/tutorhub.conf: cannot read: longer than the 65536 bytes"},
    // The lessons started alone read the same file.
    {"ColsumUnknownSetting", "colsum", SettingsFile::kText, "colour = red\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:1: unknown setting \"colour\""},
    {"FactdrillDanglingSettingsLink", "factdrill", SettingsFile::kDanglingLink, "", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf: cannot read: it is a link to"},
    {"FactsheetSpeechNeitherOnNorOff", "factsheet", SettingsFile::kText, "speech = maybe\n", {}, {},
     Window::kFaultScreen, 1, "/etc/tutorhub.conf:1: speech wants on or off"},
    {"SumsheetClassFolderNotMounted", "sumsheet", SettingsFile::kText,
     "data-folder = /srv/no-share/4b\n", {}, {}, Window::kFaultScreen, 1,
     "the data folder /srv/no-share/4b (from /etc/tutorhub.conf:1) is not there"},
    // The environment.
    {"RelativeFolderVariable", "tutorhub", SettingsFile::kNone, "", {}, {"TUTORHUB_DIR=class4b"},
     Window::kFaultScreen, 1, "TUTORHUB_DIR wants an absolute path, not \"class4b\""},
    {"SpeechVariableNeitherOnNorOff", "tutorhub", SettingsFile::kNone, "", {},
     {"TUTOR_SPEECH=maybe"}, Window::kFaultScreen, 1,
     "TUTOR_SPEECH: wants on or off, not \"maybe\""},
    {"QueueVariableNotAQueueName", "tutorhub", SettingsFile::kNone, "", {},
     {"TUTOR_PRINTER_QUEUE=Room 12"}, Window::kFaultScreen, 1,
     "TUTOR_PRINTER_QUEUE wants the name of a print queue or none, not \"Room 12\""},
    {"NoHomeFolder", "tutorhub", SettingsFile::kNone, "", {}, {"HOME", "XDG_DATA_HOME"},
     Window::kFaultScreen, 1, "no home folder (HOME is not set)"},
    {"OwnFolderCannotBeMade", "tutorhub", SettingsFile::kNone, "", {},
     {"XDG_DATA_HOME=FOLDER/a-file"}, Window::kFaultScreen, 1,
     "cannot make the data folder FOLDER/a-file/tutorhub"},
    {"VideoDriverThatIsNone", "tutorhub", SettingsFile::kNone, "", {}, {"SDL_VIDEODRIVER=bogus"},
     Window::kNone, 1, "tutorhub: no display: SDL_VIDEODRIVER=bogus cannot open a window"},
    // The command line.
    {"DirEmpty", "tutorhub", SettingsFile::kNone, "", {"--dir", ""}, {}, Window::kFaultScreen, 1,
     "--dir wants a folder"},
    {"DirNotThere", "tutorhub", SettingsFile::kNone, "", {"--dir", "FOLDER/no-such"}, {},
     Window::kFaultScreen, 1, "the data folder FOLDER/no-such (from --dir) is not there"},
    {"DirIsAFile", "colsum", SettingsFile::kNone, "", {"--dir", "FOLDER/a-file"}, {},
     Window::kFaultScreen, 1, "the data folder FOLDER/a-file (from --dir) is not a folder"},
    {"DirWithoutItsFolder", "tutorhub", SettingsFile::kNone, "", {"--dir"}, {}, Window::kNone, 2,
     "usage: tutorhub"},
    {"UnknownOption", "tutorhub", SettingsFile::kNone, "", {"--colour", "red"}, {}, Window::kNone,
     2, "usage: tutorhub"},
    {"QueueOptionNotAQueueName", "tutorhub", SettingsFile::kNone, "", {"--printer-queue", "lab/1"},
     {}, Window::kNone, 2,
     "tutorhub: --printer-queue \"lab/1\": a print queue's name has no / in it"},
    {"QueueOptionWithoutItsName", "sumsheet", SettingsFile::kNone, "", {"--printer-queue"}, {},
     Window::kNone, 2, "usage: sumsheet"},
    {"ClassFolderWithoutGroup", "tutorhub", SettingsFile::kNone, "", {"--make-class-folder",
     "FOLDER/class"}, {}, Window::kNone, 2, "usage: tutorhub"},
    {"GroupWithoutClassFolder", "tutorhub", SettingsFile::kNone, "", {"--group", "class4b"}, {},
     Window::kNone, 2, "usage: tutorhub"},
    {"ClassFolderOfAnUnknownGroup", "tutorhub", SettingsFile::kNone, "", {"--make-class-folder",
     "FOLDER/class", "--group", "no-such-group-here"}, {}, Window::kNone, 1, "tutorhub: "},
    {"ClassFolderWithDir", "tutorhub", SettingsFile::kNone, "", {"--make-class-folder",
     "FOLDER/class", "--group", "root", "--dir", "FOLDER"}, {}, Window::kNone, 2,
     "usage: tutorhub"},
    {"LessonRefusesTheMenusOptions", "factdrill", SettingsFile::kNone, "", {"--make-class-folder",
     "FOLDER/class", "--group", "root"}, {}, Window::kNone, 2, "usage: factdrill"},
    {"TeacherCodeNotTyped", "tutorhub", SettingsFile::kNone, "", {"--hash-teacher-code"}, {},
     Window::kNone, 1, ""},
};
// clang-format on

std::string Filled(std::string text, const fs::path& folder) {
  for (size_t at = text.find("FOLDER"); at != std::string::npos; at = text.find("FOLDER", at)) {
    text.replace(at, 6, folder.string());
  }
  return text;
}

// The output of a command run to its end (xdotool, here).
std::string CommandOutput(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& variables) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> argumentCopies = arguments, variableCopies = variables;
  std::vector<char*> argv, envp;
  for (std::string& argument : argumentCopies) argv.push_back(argument.data());
  for (std::string& variable : variableCopies) envp.push_back(variable.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got; spawned == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<size_t>(got));
  }
  ::close(pipeEnds[0]);
  if (spawned == 0) ::waitpid(pid, nullptr, 0);
  return output;
}

// Whether the child still runs, leaving its end to be waited for.
bool Running(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

// An X server of the test's own, on a display number it picks itself.
class XServer {
 public:
  XServer() {
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0) {
      problem_ = "Xvfb or xdotool is not installed (Debian packages xvfb, xdotool)";
      return;
    }
    // A display number of its own, far from the desktops' and from what other test runs on the
    // machine pick first: an X server elsewhere on the same number (its socket is the machine's)
    // would take this one's clients.
    for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt) {
      Start(":" + std::to_string(400 + (::getpid() * 7 + attempt * 13) % 500));
    }
    if (display_.empty()) problem_ = "Xvfb did not start";
  }
  ~XServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Problem() const { return problem_; }
  const std::string& DisplayName() const { return display_; }

  // The window of the process, once it is mapped; "" when none comes in time or the process
  // ended without one.
  std::string WindowOf(pid_t pid) const {
    const auto giveUp = Clock::now() + kDeadline;
    while (Clock::now() < giveUp && Running(pid)) {
      std::string found = CommandOutput(
          {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
          {"DISPLAY=" + display_});
      if (!found.empty()) return found.substr(0, found.find('\n'));
      std::this_thread::sleep_for(kStep);
    }
    return "";
  }

  // A key pressed in the window, as a grown-up closing the fault's screen does.
  void PressKey(const std::string& window, const char* key) const {
    CommandOutput({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", key},
                  {"DISPLAY=" + display_});
  }

 private:
  // Starts the server on the display; it writes the number once it takes clients, and ends at
  // once when the number is taken.
  void Start(const std::string& display) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    const std::string fd = std::to_string(pipeEnds[1]);
    // -noreset: xdotool coming and going must not reset the server under the program starting.
    std::vector<std::string> arguments = {
        "/usr/bin/Xvfb", display, "-displayfd", fd,  "-noreset",
        "-nolisten",     "tcp",   "-screen",    "0", "1280x800x24"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char number[16] = {};
    if (pid_ > 0 && ::poll(&ready, 1, 15000) == 1 && ::read(pipeEnds[0], number, 15) > 0) {
      display_ = ":" + std::string(number, std::strcspn(number, "\n"));
      // Ready once a client is served, not as soon as it says so.
      const auto giveUp = Clock::now() + std::chrono::seconds(10);
      while (CommandOutput({"/usr/bin/xdotool", "getdisplaygeometry"}, {"DISPLAY=" + display_})
                 .empty() &&
             Clock::now() < giveUp) {
        std::this_thread::sleep_for(kStep);
      }
    } else if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    ::close(pipeEnds[0]);
  }

  pid_t pid_ = -1;
  std::string display_;
  std::string problem_;
};

// One run of a program in a mount namespace of its own, with its output gathered.
class ProgramRun {
 public:
  ProgramRun(const BadSetupCase& c, const fs::path& folder,
             const std::vector<std::string>& display) {
    const fs::path program = fs::path(TUTORHUB_PATH).parent_path() / c.program;
    std::vector<std::string> arguments = {program.string()};
    for (const std::string& argument : c.arguments) arguments.push_back(Filled(argument, folder));
    std::vector<std::string> variables = Environment(c, folder, display);
    const std::string settingsText = c.text ? std::string(c.text) : std::string(70000, '#');
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      ::dup2(pipeEnds[1], STDERR_FILENO);
      const int nothing = ::open("/dev/null", O_RDONLY);
      ::dup2(nothing, STDIN_FILENO);
      const char* failed = PlaceSettings(c.settings, settingsText, folder);
      if (failed == nullptr && c.account == Account::kOrdinary) failed = BecomeOrdinary(folder);
      if (failed == nullptr && ::chdir(folder.c_str()) != 0) failed = "chdir";
      if (failed != nullptr) {
        const std::string said = std::string("child: ") + failed + ": " + std::strerror(errno);
        if (::write(STDERR_FILENO, said.data(), said.size()) < 0) ::_exit(126);
        ::_exit(126);
      }
      std::vector<char*> argv, envp;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      for (std::string& variable : variables) envp.push_back(variable.data());
      argv.push_back(nullptr);
      envp.push_back(nullptr);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
    ::fcntl(output_, F_SETFL, O_NONBLOCK);
  }
  ~ProgramRun() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
  }

  pid_t Pid() const { return pid_; }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // Everything written so far.
  const std::string& Output() {
    char buffer[512];
    for (ssize_t got; (got = ::read(output_, buffer, sizeof buffer)) > 0;) {
      output_text_.append(buffer, static_cast<size_t>(got));
    }
    return output_text_;
  }

  // How the program ended: its exit status, or the signal that ended it.
  struct Ending {
    std::optional<int> status;
    std::optional<int> signal;
  };
  Ending Wait() {
    const auto giveUp = Clock::now() + kDeadline;
    int status = 0;
    while (Clock::now() < giveUp) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        ended_ = true;
        Output();
        if (WIFEXITED(status)) return {WEXITSTATUS(status), std::nullopt};
        if (WIFSIGNALED(status)) return {std::nullopt, WTERMSIG(status)};
      }
      Output();
      std::this_thread::sleep_for(kStep);
    }
    return {};
  }

 private:
  static std::vector<std::string> Environment(const BadSetupCase& c, const fs::path& folder,
                                              const std::vector<std::string>& display) {
    std::vector<std::string> variables = {"PATH=/usr/bin:/bin", "HOME=" + folder.string(),
                                          "SDL_AUDIODRIVER=dummy",
                                          "XDG_RUNTIME_DIR=" + folder.string()};
    variables.insert(variables.end(), display.begin(), display.end());
    // The sanitizers' own settings, when the tests run under them. A leak in the desktop's
    // libraries is not this test's concern: it asks how each run ends.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name))
        variables.push_back(std::string(name) + "=" + value);
    }
    variables.push_back("LSAN_OPTIONS=detect_leaks=0");
    for (const std::string& variable : c.variables) {
      const std::string name = variable.substr(0, variable.find('='));
      std::erase_if(variables, [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
      if (variable.find('=') != std::string::npos) variables.push_back(Filled(variable, folder));
    }
    return variables;
  }

  // In the child: /etc seen through a layer of the test's own, and the case's settings file
  // there. Returns what failed, or nullptr.
  static const char* PlaceSettings(SettingsFile settings, const std::string& text,
                                   const fs::path& folder) {
    const std::string upper = (folder / "etc-layer").string();
    const std::string work = (folder / "etc-work").string();
    if (!test_support::MakeMountsPrivate()) return "private mounts";
    if (::mkdir(upper.c_str(), 0755) != 0 || ::mkdir(work.c_str(), 0755) != 0) return "mkdir";
    const std::string options = "lowerdir=/etc,upperdir=" + upper + ",workdir=" + work;
    if (::mount("overlay", "/etc", "overlay", 0, options.c_str()) != 0) return "overlay on /etc";
    ::unlink(kSettingsFile);
    switch (settings) {
      case SettingsFile::kNone:
        return nullptr;
      case SettingsFile::kText:
      case SettingsFile::kUnreadable: {
        std::ofstream(kSettingsFile, std::ios::binary) << text;
        if (settings == SettingsFile::kUnreadable && ::chmod(kSettingsFile, 0600) != 0) {
          return "chmod";
        }
        return nullptr;
      }
      case SettingsFile::kFolder:
        return ::mkdir(kSettingsFile, 0755) == 0 ? nullptr : "mkdir settings";
      case SettingsFile::kFifo:
        return ::mkfifo(kSettingsFile, 0644) == 0 ? nullptr : "mkfifo";
      case SettingsFile::kDanglingLink:
        return ::symlink("/mnt/no-share/tutorhub.conf", kSettingsFile) == 0 ? nullptr : "symlink";
    }
    return nullptr;
  }

  // An account no one uses, owning the run's folder, with no group of root's.
  static const char* BecomeOrdinary(const fs::path& folder) {
    constexpr uid_t kOrdinary = 61234;
    const std::string path = folder.string();
    if (::chown(path.c_str(), kOrdinary, kOrdinary) != 0) return "chown";
    const gid_t group = kOrdinary;
    if (::setgroups(1, &group) != 0 || ::setgid(kOrdinary) != 0 || ::setuid(kOrdinary) != 0) {
      return "setuid";
    }
    return nullptr;
  }

  pid_t pid_ = -1;
  int output_ = -1;
  std::string output_text_;
  bool ended_ = false;
};

// The newest frame SDL's window without a desktop saved in the folder, once one is there; ""
// when the program ended without one.
fs::path NewestFrame(const fs::path& folder, pid_t program) {
  const auto giveUp = Clock::now() + kDeadline;
  fs::path newest;
  while (newest.empty() && Clock::now() < giveUp && Running(program)) {
    std::this_thread::sleep_for(kStep);
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".bmp" && entry.path() > newest) newest = entry.path();
    }
  }
  return newest;
}

// The frame as the screen's colour numbers, read at the middle of each screen pixel.
std::optional<Framebuffer> FramePixels(const fs::path& frame) {
  SDL_Surface* loaded = SDL_LoadBMP(frame.c_str());
  if (loaded == nullptr) return std::nullopt;
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (picture == nullptr) return std::nullopt;
  Framebuffer pixels{};
  const int scale = picture->w / kScreenWidth;
  const int left = (picture->w - scale * kScreenWidth) / 2;
  const int top = (picture->h - scale * kScreenHeight) / 2;
  bool known = scale > 0;
  for (int y = 0; known && y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto* row = static_cast<const uint8_t*>(picture->pixels) +
                        (top + y * scale + scale / 2) * picture->pitch;
      uint32_t value = 0;
      std::memcpy(&value, row + 4 * (left + x * scale + scale / 2), 4);
      Uint8 red = 0, green = 0, blue = 0;
      SDL_GetRGB(value, picture->format, &red, &green, &blue);
      int colour = -1;
      for (size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i].red == red && kPalette[i].green == green && kPalette[i].blue == blue) {
          colour = static_cast<int>(i);
        }
      }
      if (colour < 0) known = false;
      pixels[static_cast<size_t>(y * kScreenWidth + x)] = static_cast<uint8_t>(colour);
    }
  }
  SDL_FreeSurface(picture);
  if (!known) return std::nullopt;
  return pixels;
}

// The fault's screen as the program draws it for the message.
Framebuffer ExpectedFaultScreen(const std::string& message) {
  test_support::HeadlessRig rig;
  rig.Type("x");
  ShowFaultScreen(rig.runtime, ExplainFault(message, ""));
  return rig.runtime.screen().Pixels();
}

class BadSetup : public ::testing::TestWithParam<std::tuple<BadSetupCase, Display>> {};

TEST_P(BadSetup, EndsWithItsLineAndStatusNeverASignal) {
  const auto& [c, display] = GetParam();
  if (!test_support::CanMountPrivately()) {
    GTEST_SKIP() << "a settings file of the test's own over /etc needs root and the right to mount";
  }
  std::optional<XServer> server;
  std::vector<std::string> displayVariables;
  if (display == Display::kXServer) {
    server.emplace();
    if (!server->Problem().empty()) GTEST_SKIP() << server->Problem();
    displayVariables = {"DISPLAY=" + server->DisplayName()};
  } else {
    displayVariables = {"SDL_VIDEODRIVER=dummy", "SDL_VIDEO_DUMMY_SAVE_FRAMES=1"};
  }
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  std::ofstream(folder.path() / "a-file") << "not a folder\n";
  ProgramRun run(c, folder.path(), displayVariables);
  ASSERT_GT(run.Pid(), 0);

  std::optional<Framebuffer> shown;
  if (c.window == Window::kFaultScreen) {
    if (display == Display::kXServer) {
      const std::string window = server->WindowOf(run.Pid());
      ASSERT_FALSE(window.empty()) << "no window for the fault: " << run.Output();
      server->PressKey(window, "space");
    } else {
      const fs::path frame = NewestFrame(folder.path(), run.Pid());
      ASSERT_FALSE(frame.empty()) << "no window for the fault: " << run.Output();
      // The screen is drawn whole before it is shown; a moment for the newest frame to be saved.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      shown = FramePixels(NewestFrame(folder.path(), run.Pid()));
      run.Signal(SIGTERM);  // closing the window
    }
  }
  const ProgramRun::Ending ending = run.Wait();
  const std::string output = run.Output();
  ASSERT_FALSE(ending.signal) << "ended by signal " << *ending.signal << ":\n" << output;
  ASSERT_TRUE(ending.status) << "did not end:\n" << output;
  EXPECT_EQ(*ending.status, c.status) << output;
  const std::string prefix =
      (c.window == Window::kFaultScreen ? std::string(c.program) + ": " : std::string()) +
      Filled(c.line, folder.path());
  EXPECT_EQ(output.rfind(prefix, 0), 0u) << output;
  for (const char* abort : {"terminate called", "Sanitizer", "runtime error", "Aborted"}) {
    EXPECT_EQ(output.find(abort), std::string::npos) << output;
  }
  if (c.window != Window::kFaultScreen) return;
  // One line, and the window said the same fault in words a grown-up can act on.
  ASSERT_EQ(output.find('\n'), output.size() - 1) << output;
  const std::string message =
      output.substr(std::strlen(c.program) + 2, output.size() - std::strlen(c.program) - 3);
  EXPECT_NE(ExplainFault(message, "").what.rfind("Something went wrong", 0), 0u)
      << "explained only as it stands: " << message;
  if (display == Display::kNoDesktop) {
    ASSERT_TRUE(shown) << "the frame is not the program's screen";
    EXPECT_TRUE(*shown == ExpectedFaultScreen(message)) << "the window showed another screen";
  }
}

std::string BadSetupName(const ::testing::TestParamInfo<std::tuple<BadSetupCase, Display>>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == Display::kNoDesktop ? "WithoutDesktop" : "UnderXServer");
}

INSTANTIATE_TEST_SUITE_P(Mistakes, BadSetup,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Display::kNoDesktop,
                                                              Display::kXServer)),
                         BadSetupName);

}  // namespace
}  // namespace tutor
#endif
