// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/server_options.h"

#include <charconv>

namespace tutor::server {

std::string_view UsageText() {
  return "usage: tutorhub-server (--dir CLASSFOLDER | --classes FOLDER) [--listen ADDRESS:PORT]\n"
         "                       [--site SITE] [--tls-certificate FILE --tls-key FILE]\n"
         "                       [--teacher-code-file FILE] [--settings FILE]\n"
         "Records the sets of the lessons' browser site and of the desktop lessons into one\n"
         "class folder (--dir, at /) or a folder of class folders (--classes, each at /NAME/).\n";
}

void ParseListenAddress(std::string_view text, ServerOptions& options) {
  // The last colon splits, since an IPv6 address has colons of its own: [::1]:8080 gives the host
  // [::1], whose brackets are then dropped, and the port 8080. A text such as :8080 is refused
  // because no address is left.
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) {
    throw OptionsError("--listen wants ADDRESS:PORT, such as 127.0.0.1:8080, not \"" +
                       std::string(text) + "\".");
  }
  std::string_view host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const std::string_view port = text.substr(colon + 1);
  int number = -1;
  const auto parsed = std::from_chars(port.data(), port.data() + port.size(), number);
  // from_chars stops at the first character that is no digit, so the end is compared too: 80x is
  // refused there, 70000 by the range, and a number too big for an int by the error code. options
  // is written only after these checks.
  if (port.empty() || parsed.ec != std::errc{} || parsed.ptr != port.data() + port.size() ||
      number < 0 || number > 65535) {
    throw OptionsError("The port of --listen must be a number from 0 to 65535, not \"" +
                       std::string(port) + "\".");
  }
  options.host = std::string(host);
  options.port = number;
}

std::optional<std::string> SettingsFileArgument(std::span<const std::string_view> arguments) {
  // Stops one short of the end, so a closing --settings without a value gives nothing here and is
  // left for ParseServerCommand to refuse.
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--settings") return std::string(arguments[i + 1]);
  }
  return std::nullopt;
}

ServerCommand ParseServerCommand(std::span<const std::string_view> arguments,
                                 const Settings& settings) {
  ServerCommand command;
  ServerOptions& options = command.options;
  std::optional<std::string> folder;
  std::optional<std::string> classes;
  std::optional<std::string> listen;
  const auto take = [&](const char* name) -> std::optional<std::string> {
    if (const Setting* setting = settings.Find(name)) return setting->value;
    return std::nullopt;
  };
  // The settings are taken first and the arguments write over them, so the command line wins.
  folder = take("server-folder");
  classes = take("server-classes");
  listen = take("server-listen");
  if (auto site = take("server-site")) options.site = *site;
  if (auto certificate = take("server-tls-certificate")) options.tlsCertificate = *certificate;
  if (auto key = take("server-tls-key")) options.tlsKey = *key;
  if (auto code = take("server-teacher-code-file")) options.teacherCodeFile = *code;
  bool folderGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Help returns at once with the folder neither set nor checked, so the caller must look at
    // help before using the options.
    if (argument == "--help" || argument == "-h") {
      command.help = true;
      return command;
    }
    // Every option but help takes a value, so a last word on its own is an error whether it is
    // known or not.
    if (i + 1 >= arguments.size()) {
      throw OptionsError("Unknown option or missing value: " + std::string(argument));
    }
    const std::string value(arguments[++i]);
    if (argument == "--dir" || argument == "--classes") {
      if (folderGiven) throw OptionsError("Give one of --dir and --classes, once.");
      folderGiven = true;
      // Drops what the settings gave for either kind, so --classes replaces a server-folder line
      // instead of clashing with it.
      folder.reset();
      classes.reset();
      (argument == "--dir" ? folder : classes) = value;
    } else if (argument == "--listen") {
      listen = value;
    } else if (argument == "--site") {
      options.site = value;
    } else if (argument == "--tls-certificate") {
      options.tlsCertificate = value;
    } else if (argument == "--tls-key") {
      options.tlsKey = value;
    } else if (argument == "--teacher-code-file") {
      options.teacherCodeFile = value;
    } else if (argument == "--settings") {
      // Only noted here; main finds the file through SettingsFileArgument and reads it before this
      // parse.
      command.settingsFile = value;
    } else {
      throw OptionsError("Unknown option: " + std::string(argument));
    }
  }
  // Both can be set only by the settings, as --dir or --classes clears the pair first.
  if (folder && classes) {
    throw OptionsError("The settings give both server-folder and server-classes: keep one.");
  }
  if (!folder && !classes) {
    throw OptionsError("Which class folder? Give --dir CLASSFOLDER or --classes FOLDER.");
  }
  options.folder = folder ? *folder : *classes;
  options.layout = folder ? ClassLayout::kOneClass : ClassLayout::kFolderOfClasses;
  // Parsed last, so a malformed server-listen line does no harm when --listen replaces it; with
  // neither, the defaults of ServerOptions stay.
  if (listen) ParseListenAddress(*listen, options);
  return command;
}

}  // namespace tutor::server
