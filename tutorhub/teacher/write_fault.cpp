// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/write_fault.h"

#include "runtime/files/fault_reasons.h"
#include "runtime/files/folder_check.h"

namespace tutor::hub {

namespace {

// The file the message names: after "cannot write ", or before ": cannot make the folder".
std::string FileOf(std::string_view fault) {
  constexpr std::string_view kWrite = "cannot write ";
  if (const size_t at = fault.find(kWrite); at != std::string_view::npos) {
    const std::string_view rest = fault.substr(at + kWrite.size());
    // With no ": " after the name, find gives npos and the rest of the message is taken. "class
    // progress: cannot write /srv/4b/a.csv: No space left on device" gives "/srv/4b/a.csv".
    return std::string(rest.substr(0, rest.find(": ")));
  }
  constexpr std::string_view kFolder = ": cannot make the folder";
  if (const size_t end = fault.find(kFolder); end != std::string_view::npos) {
    // The search starts one before end, or it would find the ": " that opens kFolder itself.
    const size_t start = fault.rfind(": ", end - 1);
    return std::string(fault.substr(start == std::string_view::npos ? 0 : start + 2,
                                    end - (start == std::string_view::npos ? 0 : start + 2)));
  }
  return "";
}

// Changes the first match only; text without one comes back as it was.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

WriteFaultWords DescribeWriteFault(TableWrite write, std::string_view fault,
                                   const std::filesystem::path& dataFolder) {
  const bool exporting = write == TableWrite::kExport;
  const FaultReason* reason = FindFaultReason(fault);
  const std::string plain = reason ? std::string(reason->plain) : "it could not be written";
  const std::string file = FileOf(fault);
  WriteFaultWords words;
  constexpr size_t kRowWidth = 39;
  words.row = std::string(exporting ? "Not saved: " : "Not printed: ") + plain + ".";
  // A full stop and "Not saved: " take 12 of the 39 columns, so a reason of up to 27 characters
  // fits, or 25 after "Not printed: ".
  if (!reason || words.row.size() > kRowWidth) {
    words.row = exporting ? "Not saved: see the note." : "Not printed: see the note.";
  }
  // Short enough for the note's lines with a long folder's name in it.
  std::string what = exporting ? "The table could not be saved" : "The table could not be printed";
  if (!file.empty()) {
    what = exporting ? what + " as " + file : "The printout " + file + " could not be saved";
  }
  if (!reason) {
    words.note = what + ": " + std::string(fault) + ".";
    return words;
  }
  std::string help = std::string(reason->help);
  // Matched by exact wording: if the reason's text changes, this advice silently stops appearing.
  if (plain == "this account may not use it") help = FolderRepairAdvice(dataFolder);
  // Done last, so that it also reaches the folder advice.
  help = Replaced(help, "start again", exporting ? "press E again" : "press P again");
  words.note = what + ": " + plain + ". " + help;
  return words;
}

}  // namespace tutor::hub
