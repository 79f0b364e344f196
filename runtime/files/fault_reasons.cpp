// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/files/fault_reasons.h"

#include <array>

namespace tutor {

namespace {

// Turns a fault's message into plain words and advice by looking through a fixed table of message
// fragments. Rows are tried from the top and the first fragment found wins, so a narrower fragment
// must stand above a broader one. The array's size must equal the number of rows: a row left
// unfilled would have an empty fragment, which is found in every message.
constexpr std::array<FaultReason, 9> kReasons = {{
    {"No space left on device", "the disk is full", "Make room on the disk, then start again."},
    {"Disk quota exceeded", "this account has used all its disk space",
     "Make room in the account, or ask for more space."},
    {"Permission denied", "this account may not use it",
     "Let the class's accounts read and write the folder (tutorhub --make-class-folder)."},
    {"Operation not permitted", "this account may not use it",
     "Let the class's accounts read and write the folder (tutorhub --make-class-folder)."},
    {"Read-only file system", "the disk can only be read",
     "Use a folder on a disk that can be written."},
    {"No such file or directory", "it is not there", "Is the school drive connected?"},
    {"Input/output error", "the disk could not be read or written",
     "Check the disk or the network, then start again."},
    {"still locked by", "another computer is using it and does not let go",
     "Wait a minute, then start again. If it goes on, restart the other computers."},
    {"is not there", "it is not there", "Is the school drive connected?"},
}};

}  // namespace

const FaultReason* FindFaultReason(std::string_view message) {
  for (const FaultReason& reason : kReasons) {
    // Found anywhere in the message, letter case included: "x: cannot open: Permission denied"
    // gives the third row.
    if (message.find(reason.system) != std::string_view::npos) return &reason;
  }
  return nullptr;
}

}  // namespace tutor
