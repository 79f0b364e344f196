// SPDX-License-Identifier: GPL-3.0-or-later
// tutorhub-server: the class server. Stops on SIGTERM or SIGINT once the requests under way
// are answered.
#include <signal.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "runtime/files/folder_check.h"
#include "runtime/files/folder_files.h"
#include "runtime/settings/settings.h"
#include "server/http_server.h"
#include "server/server_options.h"

namespace {

using namespace tutor;
using namespace tutor::server;

// The settings file's server lines; a missing file sets nothing.
Settings ReadServerSettings(const std::string& file) {
  const std::optional<std::string> text = ReadSmallFile(file, 64 * 1024);
  if (!text) return {};
  return ParseSettings(*text, file);
}

int Serve(ServerCommand command) {
  ServerOptions& options = command.options;
  // The package's site, when no other is named.
  if (!options.site && std::filesystem::is_directory(TUTOR_SERVER_SITE)) {
    options.site = TUTOR_SERVER_SITE;
  }
  if (!std::filesystem::is_directory(options.folder)) {
    std::cerr << "tutorhub-server: " << options.folder.string() << " is not a folder.\n";
    return 2;
  }
  // These problems are printed but do not stop the start.
  if (options.layout == ClassLayout::kOneClass) {
    for (const std::string& problem : FolderWriteProblems(options.folder)) {
      std::cerr << "tutorhub-server: " << problem << "\n";
    }
  }
  // The signals go to the thread that waits for them, never into a request.
  sigset_t stopping;
  // A new thread takes over its creator's signal mask, so the block must come before any thread
  // starts; one left open to SIGTERM would let the signal end the process in the middle of a
  // request.
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  // Writing to a connection the client has closed then returns an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);
  ClassServer server(options);
  const int port = server.Bind();
  // Shows the port Bind returned, since options.port may be 0. An IPv6 host gets brackets, so that
  // its own colons stay apart from the port's.
  std::cout << "tutorhub-server: " << options.folder.string() << " on "
            << (server.Secure() ? "https://" : "http://")
            << (options.host.find(':') != std::string::npos ? "[" + options.host + "]"
                                                            : options.host)
            << ":" << port << "/" << std::endl;
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    server.Stop();
  });
  server.Run();
  // Run can also return without a signal, and the join would then wait forever on sigwait. The
  // signal is blocked in the waiter, so it wakes sigwait rather than ending the process.
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  try {
    // The settings file has to be found before the command line is parsed in full, because its
    // values are the defaults that the arguments override.
    const std::string settingsFile =
        SettingsFileArgument(arguments).value_or(TUTOR_SYSTEM_SETTINGS);
    const ServerCommand command =
        ParseServerCommand(arguments, ReadServerSettings(settingsFile));
    if (command.help) {
      std::cout << UsageText();
      return 0;
    }
    return Serve(command);
  } catch (const OptionsError& error) {
    std::cerr << "tutorhub-server: " << error.what() << "\n" << UsageText();
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "tutorhub-server: " << error.what() << "\n";
    return 1;
  }
}
