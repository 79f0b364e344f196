// SPDX-License-Identifier: GPL-3.0-or-later
// The faults that keep a program from starting at all, in words a grown-up can act on: a line
// of the settings file, the settings file itself, an environment variable, the command line, the
// data folder. Each message is the one the program writes on standard error.
#include <cctype>
#include <string>

#include "host/fault_screen.h"

namespace tutor {

namespace {

// Turns a start-up error message into a FaultExplanation, what is wrong and what to do about it,
// by matching the message's wording. ExplainStartupFault tries a numbered settings line first,
// then the settings file as a whole, then an environment variable, and last a few fixed openings.
// The wording is the only link to the code that raises the fault, so a message reworded there must
// be changed here too, or it gets a vaguer explanation or none.
bool StartsWith(std::string_view text, std::string_view start) { return text.rfind(start, 0) == 0; }

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// "FILE:LINE: why" of a settings file line: the file, the line's number and the why.
struct LineFault {
  std::string file;
  // Kept as text, since the number is only put back into a sentence.
  std::string line;
  std::string why;
};

std::optional<LineFault> SettingsLineFault(std::string_view message) {
  if (!StartsWith(message, "/")) return std::nullopt;
  const size_t colon = message.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // For "/etc/tutorhub.conf:4: wants on or off" the colon is at 18 and end stops at 20, which
  // gives the file, "4" and "wants on or off".
  size_t end = colon + 1;
  while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end]))) ++end;
  // At least one digit and then ": " must follow, so "/etc/tutorhub.conf: cannot read: ..." fails
  // here and is left to ExplainSettingsFile. end is at most the message's length, so substr cannot
  // throw.
  if (end == colon + 1 || message.substr(end, 2) != ": ") return std::nullopt;
  return LineFault{std::string(message.substr(0, colon)),
                   std::string(message.substr(colon + 1, end - colon - 1)),
                   std::string(message.substr(end + 2))};
}

FaultExplanation ExplainLine(const LineFault& fault) {
  const std::string what = "Line " + fault.line + " of the settings file " + fault.file +
                           " is wrong: " + fault.why + ".";
  // Must come before the general test: this text also holds "is set twice" and would otherwise get
  // the advice to choose between the lines by hand.
  if (Contains(fault.why, "teacher-code is set twice")) {
    return {what,
            "As root, run tutorhub --set-teacher-code: it writes one line in place of both. "
            "Then start again."};
  }
  if (Contains(fault.why, "is set twice")) {
    return {what,
            "As root, keep one of the two lines (put # before the other), then start "
            "again."};
  }
  return {what, "As root, mend that line or put # before it, then start again."};
}

// "FILE: cannot read: why" of the settings file as a whole.
std::optional<FaultExplanation> ExplainSettingsFile(std::string_view message) {
  constexpr std::string_view kCannotRead = ": cannot read: ";
  const size_t at = message.find(kCannotRead);
  if (!StartsWith(message, "/") || at == std::string_view::npos) return std::nullopt;
  const std::string file(message.substr(0, at));
  const std::string why(message.substr(at + kCannotRead.size()));
  const std::string what = "The settings file " + file + " cannot be read: ";
  // The reason is put in plainer words here; the branches below quote it as it came.
  if (Contains(why, "Permission denied")) {
    return FaultExplanation{what + "this account may not read it.",
                            "As root, let the accounts that use the lessons read " + file +
                                " (its group and mode)."};
  }
  if (Contains(why, "longer than")) {
    return FaultExplanation{what + why + ".",
                            "As root, put back the settings file the package installed."};
  }
  if (Contains(why, "which is not there") || Contains(why, "not a file")) {
    return FaultExplanation{
        what + why + ".",
        "As root, make " + file + " a file (or a link to a file that is there), or remove it."};
  }
  // A reason that none of the tests above knows is quoted with general advice, so an unreadable
  // settings file always gets some explanation.
  return FaultExplanation{what + why + ".", "Check the disk or the network, then start again."};
}

// "NAME wants ..." or "NAME: wants ..." of an environment variable.
std::optional<FaultExplanation> ExplainVariable(std::string_view message) {
  for (std::string_view name : {"TUTORHUB_DIR", "TUTOR_SPEECH", "TUTOR_PRINTER_QUEUE"}) {
    if (!StartsWith(message, name)) continue;
    std::string_view why = message.substr(name.size());
    // A colon and one blank are dropped if they are there, so "TUTOR_SPEECH: wants on or off" and
    // "TUTOR_SPEECH wants on or off" both read "it wants on or off".
    if (StartsWith(why, ":")) why.remove_prefix(1);
    if (StartsWith(why, " ")) why.remove_prefix(1);
    return FaultExplanation{
        "The setting " + std::string(name) + " is wrong: it " + std::string(why) + ".",
        "Mend " + std::string(name) +
            " where it is set for this account, or remove it, then start "
            "again."};
  }
  return std::nullopt;
}

}  // namespace

std::optional<FaultExplanation> ExplainStartupFault(std::string_view message) {
  if (const std::optional<LineFault> line = SettingsLineFault(message)) return ExplainLine(*line);
  if (auto file = ExplainSettingsFile(message)) return file;
  if (auto variable = ExplainVariable(message)) return variable;
  if (StartsWith(message, "--dir ")) {
    return FaultExplanation{
        "The command that started the program is wrong: " + std::string(message) + ".",
        "Mend the menu entry or the script that starts it."};
  }
  if (StartsWith(message, "the data folder ") && Contains(message, ") is not a folder")) {
    // The opening "the data folder " is 16 characters long, so the path starts at 16. In "the data
    // folder /srv/class (from --dir) is not a folder" end is 26 and the ten characters between are
    // "/srv/class". Change the opening and the 16 together.
    const size_t end = message.find(" (from ");
    return FaultExplanation{
        "The class folder " + std::string(message.substr(16, end - 16)) + " is not a folder.",
        "Name the class folder where the program is told of it, or move the file away."};
  }
  if (StartsWith(message, "no home folder")) {
    return FaultExplanation{
        "This account has no home folder to keep its results in (HOME is "
        "not set).",
        "Set HOME for the account, or start the program with --dir FOLDER."};
  }
  // Nothing here knows the message; the caller has to show it some other way.
  return std::nullopt;
}

}  // namespace tutor
