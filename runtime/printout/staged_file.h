// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file written under an unguessable temporary name beside its final name, with the folder's
// group modes, and moved there only when whole, so that a half-written file never stands under
// the final name and nothing planted in the folder is written through.
#include <filesystem>
#include <string>

#include "runtime/files/folder_files.h"
#include "runtime/printout/byte_sink.h"

namespace tutor {

enum class Placing { kPlaced, kNameTaken };

class StagedFile : public ByteSink {
 public:
  // intendedName is the file the user will look for: faults name it, after the service
  // ("printer: cannot write ..."). Throws ServiceFault when the temporary file cannot be made.
  explicit StagedFile(std::filesystem::path intendedName, std::string service = "printer");
  // The same in an open folder (intendedName's folder, held open by the caller), so that a link
  // put in the folder's place meanwhile leads nowhere.
  StagedFile(int folderFd, std::filesystem::path intendedName, std::string service = "printer");
  ~StagedFile() override;  // removes the temporary file unless it was placed
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Only the account that writes it may read it (0600), for what the folder's group must not
  // see; before anything is written, so that nobody opens it while it is readable.
  void OwnerOnly();
  bool Write(const unsigned char* data, size_t size) override;
  // Puts everything written on the disk and closes the file; throws ServiceFault with the reason
  // when any of it failed.
  void Close();
  // Moves the closed file to finalName, in the folder it was made in, never replacing anything
  // that is there (a file, a link, a FIFO).
  Placing PlaceAs(const std::filesystem::path& finalName);

 private:
  [[noreturn]] void Fail(int error) const;
  std::filesystem::path intendedName_;
  std::string service_;
  TemporaryFile temporary_;
  int descriptor_ = -1;
  int writeError_ = 0;
  bool placed_ = false;
};

}  // namespace tutor
