// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher's view says when the class table could not be written (an export, or the
// printout of a print): a short line in place of the keys and a note with the file, the reason
// and what to do. The view goes on; the teacher can try again.
#include <filesystem>
#include <string>
#include <string_view>

namespace tutor::hub {

struct WriteFaultWords {
  std::string row;   // "Not saved: the disk is full."
  std::string note;  // "The table could not be saved as /srv/4b/...csv: the disk is full. ..."
};

enum class TableWrite { kExport, kPrint };

// From the fault's message ("class progress: cannot write FILE: No space left on device");
// dataFolder says which repair an account that may not write there needs.
WriteFaultWords DescribeWriteFault(TableWrite write, std::string_view fault,
                                   const std::filesystem::path& dataFolder);

}  // namespace tutor::hub
