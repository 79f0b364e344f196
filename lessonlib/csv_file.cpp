// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/csv_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "runtime/control.h"
#include "runtime/files/folder_files.h"

namespace tutor::csv {

AppendOutcome AppendLine(const std::filesystem::path& folder, std::string_view name,
                         std::string_view header, std::string_view line, AppendWords words) {
  const std::filesystem::path path = folder / name;
  UniqueFd fd;
  try {
    // Never through a link or into a FIFO; a new file is made whole with its header, writable
    // for the folder's group.
    fd = OpenOrCreateFolderFile(folder, name, header, FileAccess::kAppend);
  } catch (const ServiceFault& fault) {
    std::cerr << words.label << ": " << fault.what() << " (" << words.keptNote << ")\n";
    return AppendOutcome::kFailed;
  }
  struct stat status {};
  std::string bytes;
  const bool known = ::fstat(fd.Get(), &status) == 0;
  if (known && status.st_size == 0) bytes = header;
  // A last line without its line end (an editor saved it so) would swallow this one, and both
  // would be lost.
  char last = '\n';
  if (known && status.st_size > 0 && ::pread(fd.Get(), &last, 1, status.st_size - 1) == 1 &&
      last != '\n') {
    bytes = "\r\n";
  }
  bytes += line;
  const ssize_t written = ::write(fd.Get(), bytes.data(), bytes.size());
  const int writeError = errno;
  // A torn line would run into the next one; cut the file back to where it was.
  if (written != static_cast<ssize_t>(bytes.size()) && written > 0 && known) {
    if (::ftruncate(fd.Get(), status.st_size) != 0) {
      std::cerr << words.label << ": cannot cut back " << path.string() << "\n";
    }
  }
  fd.Reset();
  if (written != static_cast<ssize_t>(bytes.size())) {
    std::cerr << words.label << ": cannot write " << path.string() << ": "
              << (written < 0 ? std::strerror(writeError) : "the disk is full") << " ("
              << words.keptNote << ")\n";
    return AppendOutcome::kFailed;
  }
  return AppendOutcome::kAppended;
}

FolderText ReadTail(const std::filesystem::path& folder, std::string_view name, size_t mostBytes) {
  FolderText read;
  const std::string shown(name);
  try {
    std::optional<UniqueFd> fd = OpenFolderFile(folder, name, FileAccess::kRead);
    if (!fd) return read;
    BoundedText tail = ReadTailOf(fd->Get(), mostBytes, shown);
    read.text = std::move(tail.text);
    if (tail.cut) {
      const std::string most = mostBytes >= (size_t{1} << 20)
                                   ? std::to_string(mostBytes >> 20) + " MB"
                                   : std::to_string(mostBytes) + " bytes";
      // One line of the teacher's view, 39 columns.
      read.notes.push_back(shown + ": only its newest " + most + " read");
    }
  } catch (const ServiceFault& fault) {
    std::cerr << fault.what() << "\n";
    read.notes.push_back(NotReadNote(folder, name));
  }
  return read;
}

}  // namespace tutor::csv
