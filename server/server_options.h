// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tutorhub-server's command line, over the server lines of the settings file:
//   tutorhub-server --dir CLASSFOLDER | --classes FOLDER  --listen ADDRESS:PORT  [--site SITE]
//                   [--tls-certificate FILE --tls-key FILE] [--settings FILE]
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/settings/settings.h"
#include "server/http_server.h"

namespace tutor::server {

class OptionsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "127.0.0.1:8080", "[::1]:8080" or "0.0.0.0:80" as its host and port; throws OptionsError.
void ParseListenAddress(std::string_view text, ServerOptions& options);

struct ServerCommand {
  ServerOptions options;
  bool help = false;
  std::string settingsFile;
};

// The arguments after the program's name, with `settings` (the settings file as read, possibly
// empty) giving what the command line leaves out. Throws OptionsError.
ServerCommand ParseServerCommand(std::span<const std::string_view> arguments,
                                 const Settings& settings);
// Only the --settings FILE of the arguments, so that the file is read before the rest.
std::optional<std::string> SettingsFileArgument(std::span<const std::string_view> arguments);

std::string_view UsageText();

}  // namespace tutor::server
