#pragma once
// A file written under a temporary name beside its final name and moved there only when whole,
// so that a half-written file never stands under the final name.
#include <filesystem>

#include "runtime/printout/byte_sink.h"

namespace tutor {

enum class Placing { kPlaced, kNameTaken };

class StagedFile : public ByteSink {
 public:
  // intendedName is the file the user will look for: faults name it. Throws ServiceFault when
  // the temporary file cannot be made.
  explicit StagedFile(std::filesystem::path intendedName);
  ~StagedFile() override;  // removes the temporary file unless it was placed
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  bool Write(const unsigned char* data, size_t size) override;
  // Puts everything written on the disk and closes the file; throws ServiceFault with the reason
  // when any of it failed.
  void Close();
  // Moves the closed file to finalName, never replacing a file that is there.
  Placing PlaceAs(const std::filesystem::path& finalName);

 private:
  [[noreturn]] void Fail(int error) const;
  std::filesystem::path intendedName_;
  std::filesystem::path temporaryName_;
  int descriptor_ = -1;
  int writeError_ = 0;
  bool placed_ = false;
};

}  // namespace tutor
