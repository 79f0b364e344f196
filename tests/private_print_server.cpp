// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/private_print_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

#include "tests/printout_tools.h"

// Brings up a cupsd process on a folder of its own and stops it again. The constructor checks for
// the needed programs, writes the configuration and queue files, then starts the daemon and waits
// until its socket answers. A missing program or a failed start leaves a text in problem_, and
// that text is what Running() goes by. The destructor, Freeze and Thaw reach the process through
// daemon_, which is positive only while there is a child to signal and wait for. Printed documents
// arrive as files under devices, where DeviceOutput polls for them.
extern char** environ;

namespace tutor::test_support {

namespace {

constexpr const char* kDaemon = "/usr/sbin/cupsd";
// The one filter the queues use: it hands the document on unchanged.
constexpr const char* kPassThrough = "/usr/lib/cups/filter/gziptoany";
// The limit for both waits, the server's start and a device's output; kStep is the pause between
// two tries.
constexpr auto kPatience = std::chrono::seconds(15);
constexpr auto kStep = std::chrono::milliseconds(20);

std::string DeviceName(std::string queue) {
  // WriteSettings and DeviceOutput both take the file name from here, so they agree on it: a queue
  // "Lab" writes to lab.out. The inner cast is needed because tolower is undefined for negative
  // values.
  for (char& c : queue) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return queue + ".out";
}

// A queue description that sends PDF documents through the pass-through filter to its device.
constexpr const char* kQueueDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "FILEQ.PPD"
*Manufacturer: "Test"
*Product: "(File queue)"
*ModelName: "File queue"
*ShortNickName: "File queue"
*NickName: "File queue"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter2: "application/pdf application/vnd.cups-raw 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter: ""
*PageSize A4: ""
*CloseUI: *PageSize
*DefaultPageRegion: Letter
*PageRegion Letter: ""
*PageRegion A4: ""
*DefaultImageableArea: Letter
*ImageableArea Letter: "0 0 612 792"
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
*PaperDimension A4: "595 842"
)ppd";

// Whether the server answers a request on its socket: listening alone is not enough, as a server
// stopped before its start-up is over may drop what it had taken in.
bool Answers(const std::string& socketPath) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the field holds; as the address starts zeroed, the path
  // stays terminated.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  bool answered = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    constexpr std::string_view kRequest = "GET / HTTP/1.0\r\n\r\n";
    pollfd reply{fd, POLLIN, 0};
    char byte = 0;
    // The steps run in this order and stop at the first that fails. The poll limits the wait to
    // 1000 ms, so a silent server cannot hold up the read. Any first byte counts as an answer,
    // whatever the HTTP status; a connection closed without one does not.
    answered = write(fd, kRequest.data(), kRequest.size()) ==
                   static_cast<ssize_t>(kRequest.size()) &&
               poll(&reply, 1, 1000) == 1 && read(fd, &byte, 1) == 1;
  }
  close(fd);
  return answered;
}

}  // namespace

PrivatePrintServer::PrivatePrintServer(const std::vector<std::string>& queues,
                                       const std::string& defaultQueue,
                                       const std::vector<std::string>& refusing) {
  if (access(kDaemon, X_OK) != 0) {
    problem_ = std::string(kDaemon) + " is not installed (Debian package cups)";
    return;
  }
  if (access(kPassThrough, X_OK) != 0) {
    problem_ = std::string(kPassThrough) + " is not installed (Debian package cups)";
    return;
  }
  WriteSettings(queues, defaultQueue, refusing);
  Start();
}

PrivatePrintServer::~PrivatePrintServer() {
  if (daemon_ <= 0) return;
  // A frozen server has to be woken first: SIGTERM stays pending while a process is stopped, and
  // the waitpid below would not return. A running server is not disturbed by SIGCONT.
  kill(daemon_, SIGCONT);
  kill(daemon_, SIGTERM);
  int status = 0;
  // Waits until the daemon is gone. folder_ is destroyed after this body, so the server does not
  // outlive the folder it works in.
  waitpid(daemon_, &status, 0);
}

void PrivatePrintServer::Freeze() {
  // The check matters because daemon_ is -1 without a server, and kill with -1 signals every
  // process the user may signal.
  if (daemon_ > 0) kill(daemon_, SIGSTOP);
}

void PrivatePrintServer::Thaw() {
  if (daemon_ > 0) kill(daemon_, SIGCONT);
}

void PrivatePrintServer::WriteSettings(const std::vector<std::string>& queues,
                                       const std::string& defaultQueue,
                                       const std::vector<std::string>& refusing) const {
  namespace fs = std::filesystem;
  const fs::path root = Folder() / "root";
  for (const char* folder : {"root/ppd", "spool", "cache", "state", "temp", "log", "devices"}) {
    fs::create_directories(Folder() / folder);
  }
  // The filters run as the server's own user: they must reach the spool through this folder.
  fs::permissions(Folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  // The queues' output files are created here by the server's processes, which may run as another
  // user than the test.
  fs::permissions(Folder() / "devices", fs::perms::all);
  // This stream is a temporary, written out and closed at the end of the statement. The two named
  // ones below close when the function returns, which is still before Start reads the files.
  std::ofstream(root / "cupsd.conf")
      << "Listen " << Socket() << "\n"
      << "Browsing No\nWebInterface No\nLogLevel info\n"
      << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
  std::ofstream files(root / "cups-files.conf");
  // FileDevice Yes is what lets cupsd accept the file: addresses that the queues use as devices.
  files << "ServerRoot " << root.string() << "\nRequestRoot " << (Folder() / "spool").string()
        << "\nCacheDir " << (Folder() / "cache").string() << "\nStateDir "
        << (Folder() / "state").string() << "\nTempDir " << (Folder() / "temp").string()
        << "\nErrorLog " << (Folder() / "log/error_log").string() << "\nAccessLog "
        << (Folder() / "log/access_log").string() << "\nPageLog "
        << (Folder() / "log/page_log").string() << "\nFileDevice Yes\n";
  std::ofstream printers(root / "printers.conf");
  for (const std::string& queue : queues) {
    // The same word opens and closes the section. An empty defaultQueue equals no queue name, so
    // every queue becomes a plain Printer.
    const char* kind = queue == defaultQueue ? "DefaultPrinter" : "Printer";
    printers << "<" << kind << " " << queue << ">\nInfo Test queue " << queue
             << "\nDeviceURI file://" << (Folder() / "devices" / DeviceName(queue)).string()
             << "\nState Idle\nAccepting "
             << (std::find(refusing.begin(), refusing.end(), queue) == refusing.end() ? "Yes" : "No")
             << "\nShared No\n</" << kind << ">\n";
    // cupsd looks for a queue's description in the ppd folder under ServerRoot, by the queue's
    // name.
    std::ofstream(root / "ppd" / (queue + ".ppd")) << kQueueDescription;
  }
}

void PrivatePrintServer::Start() {
  const std::string conf = (Folder() / "root/cupsd.conf").string();
  const std::string files = (Folder() / "root/cups-files.conf").string();
  // With -f the daemon stays in the foreground, so the spawned process is the server itself.
  // Otherwise it would detach, and the process watched here would exit at once.
  std::vector<std::string> arguments = {kDaemon, "-f", "-c", conf, "-s", files};
  std::vector<char*> argv;
  // The pointers lead into the strings of arguments, which must stay unchanged until the spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string output = (Folder() / "log/daemon_output").string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT,
                                   0644);
  // Has to follow the opening of standard output, since it copies that descriptor; both streams
  // then land in one file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int spawned = posix_spawn(&daemon_, kDaemon, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    daemon_ = -1;
    problem_ = std::string("cannot start ") + kDaemon + ": " + std::strerror(spawned);
    return;
  }
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  while (!Answers(Socket())) {
    int status = 0;
    // WNOHANG gives 0 while the daemon runs. Once it has exited, this call reaps it, so the number
    // is dropped: the system may reuse it, and the destructor must not signal a stranger.
    if (waitpid(daemon_, &status, WNOHANG) == daemon_) {
      daemon_ = -1;
      problem_ = "cupsd stopped at once: " + ReadWholeFile(output) + ErrorLogTail();
      return;
    }
    if (std::chrono::steady_clock::now() > giveUp) {
      // The daemon may still be running here, so daemon_ is kept and the destructor stops it.
      problem_ = "cupsd did not answer on its socket: " + ErrorLogTail();
      return;
    }
    std::this_thread::sleep_for(kStep);
  }
}

std::string PrivatePrintServer::ErrorLogTail() const {
  const std::string log = ReadWholeFile(Folder() / "log/error_log");
  // Keeps the last 600 bytes: a log of 1000 is cut from position 400. A log that does not exist
  // gives an empty text.
  return log.size() > 600 ? log.substr(log.size() - 600) : log;
}

std::string PrivatePrintServer::DeviceOutput(const std::string& queue, size_t bytes) const {
  const std::filesystem::path device = Folder() / "devices" / DeviceName(queue);
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  std::string output = ReadWholeFile(device);
  // Reads the whole file anew on each turn. When time runs out, the result is whatever has
  // arrived, possibly nothing, so the caller has to check it; with bytes 0 there is no wait.
  while (output.size() < bytes && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(kStep);
    output = ReadWholeFile(device);
  }
  return output;
}

}  // namespace tutor::test_support
