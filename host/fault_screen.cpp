// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/fault_screen.h"

#include <vector>

#include "runtime/control.h"
#include "runtime/files/fault_reasons.h"
#include "runtime/files/folder_check.h"
#include "runtime/notices/notice_box.h"

namespace tutor {

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The text after `lead` up to the first of the ends ("" when lead is not there).
std::string Between(std::string_view message, std::string_view lead,
                    std::initializer_list<std::string_view> ends) {
  const size_t start = message.find(lead);
  if (start == std::string_view::npos) return "";
  std::string_view rest = message.substr(start + lead.size());
  size_t end = rest.size();
  // A stop that is not found gives npos, the largest size_t, so min keeps the nearest stop or the
  // end of the text. "cannot write /srv/4b/x.pdf: No space left on device" gives "/srv/4b/x.pdf".
  for (std::string_view stop : ends) end = std::min(end, rest.find(stop));
  return std::string(rest.substr(0, end));
}

// What the message is about, as a teacher names it, and the file or folder.
struct Subject {
  // Empty when the message fits no known form; ExplainFault also compares it with "The settings
  // file", so change both together.
  std::string thing;  // "The score file"
  std::string where;
};

bool EndsWithCaseBlind(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    const char a = text[text.size() - end.size() + i];
    // Setting bit 0x20 makes an ASCII capital small ('D' 0x44 becomes 'd' 0x64); '.' has that bit
    // already.
    if ((a | 0x20) != (end[i] | 0x20)) return false;
  }
  return true;
}

Subject SubjectOf(std::string_view message, const std::filesystem::path& dataFolder) {
  const std::string_view name = message.substr(0, message.find(": "));
  if (name == "printer") {
    std::string where = Between(message, "cannot write ", {": "});
    if (!where.empty()) return {"The printout", where};
    where = Between(message, "the folder ", {": "});
    if (!where.empty()) return {"The printouts folder", where};
    return {"The printing part of the program", ""};
  }
  if (Contains(message, "data folder ")) {
    return {"The class folder", Between(message, "data folder ", {" (from ", ": "})};
  }
  if (name.find('.') != std::string_view::npos && name.find('/') == std::string_view::npos) {
    const std::string file = (dataFolder / std::string(name)).string();
    if (EndsWithCaseBlind(name, ".dat")) return {"The score file", file};
    if (Contains(name, "history")) return {"The class history", file};
    return {"The file", file};
  }
  return {"", ""};
}

// How the fault came about, by what the service was doing.
std::string_view WhatFailed(std::string_view message) {
  if (Contains(message, "cannot write") || Contains(message, "cannot make")) {
    return "could not be saved";
  }
  return "could not be opened";
}

constexpr int kTitleRow = 3;
constexpr int kFirstTextRow = 6;
constexpr int kKeyRow = 23;
constexpr int kFrameColour = 2;
constexpr std::string_view kTitle = "Sorry, we have to stop.";
constexpr std::string_view kGrownUp = "A grown-up can help:";
constexpr std::string_view kPressAKey = "Press a key to close.";
// The pupil's part of the screen, read aloud; what went wrong is for the grown-up to read.
constexpr std::string_view kSaidToThePupil = "Sorry, we have to stop. Tell your teacher.";

// Writes the text wrapped from the row on; returns the row after it.
int WriteWrapped(Runtime& runtime, int row, std::string_view text) {
  for (const std::string& line : NoticeLines(text)) {
    // Row 22 stays blank above the key line; lines that would reach it are dropped.
    if (row >= kKeyRow - 1) break;
    runtime.PrintAt(row++, 3, line);
  }
  return row;
}

}  // namespace

FaultExplanation ExplainFault(std::string_view message, const std::filesystem::path& dataFolder) {
  if (std::optional<FaultExplanation> startup = ExplainStartupFault(message)) return *startup;
  const Subject subject = SubjectOf(message, dataFolder);
  const FaultReason* reason = FindFaultReason(message);
  const std::string named = subject.thing + (subject.where.empty() ? "" : " " + subject.where);
  if (subject.thing.empty() || !reason) {
    return {(subject.thing.empty() ? std::string("Something went wrong") : named) + ": " +
                std::string(message) + ".",
            "Start again. If it happens again, tell the person who looks after the computers."};
  }
  if (reason->plain == "it is not there") return {named + " is not there.", std::string(reason->help)};
  std::string help(reason->help);
  // A refusal has more than one cause (the folder's modes, an account not in the class's
  // group, a disk that can only be read): the folder itself says which.
  std::error_code error;
  if (reason->plain == "this account may not use it" && !dataFolder.empty() &&
      std::filesystem::is_directory(dataFolder, error)) {
    help = FolderRepairAdvice(dataFolder);
  }
  return {named + " " + std::string(WhatFailed(message)) + ": " + std::string(reason->plain) + ".",
          help};
}

void ShowFaultScreen(Runtime& runtime, const FaultExplanation& explanation) {
  runtime.SetCloseRule(CloseRule::kEndAtOnce);
  runtime.Clear();
  runtime.Line(2, 2, kScreenWidth - 3, kScreenHeight - 3, kFrameColour, LineShape::kBoxOutline);
  runtime.PrintAt(kTitleRow, 1 + (kTextColumns - static_cast<int>(kTitle.size())) / 2, kTitle);
  int row = WriteWrapped(runtime, kFirstTextRow, explanation.what);
  row = WriteWrapped(runtime, row + 1, kGrownUp);
  WriteWrapped(runtime, row, explanation.help);
  runtime.PrintAt(kKeyRow, 3, kPressAKey);
  runtime.Say(kSaidToThePupil);
  try {
    const double start = runtime.Timer();
    for (;;) {
      if (!runtime.Inkey().empty()) return;
      const double now = runtime.Timer();
      if (now - start >= kFaultScreenSeconds || now < start) return;
    }
  } catch (const RunEnded&) {
    // The window was closed, or the keys ran out: the screen has been seen or cannot be.
  }
}

}  // namespace tutor
