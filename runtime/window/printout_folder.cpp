/*
 * Turns each print job into a text file of its own. The folder is made on demand, a name not yet
 * taken is built from the local time, and the job's bytes are written under it unchanged. A
 * failure on the way reaches the caller as a ServiceFault that names the path.
 */
#include "runtime/window/printout_folder.h"

#include <ctime>
#include <fstream>
#include <string>

#include "runtime/control.h"
#include "runtime/printer.h"

namespace tutor {

namespace {

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::filesystem::path FreeName(const std::filesystem::path& folder) {
  const std::string stem = "printout-" + TimeStamp();
  std::filesystem::path name = folder / (stem + ".txt");
  for (int copy = 2; std::filesystem::exists(name); ++copy) {
    name = folder / (stem + "-" + std::to_string(copy) + ".txt");
  }
  return name;
}

}  // namespace

void PrintoutFolder::Print(const PrintJob& job) {
  std::error_code error;
  // A folder that exists already is no error here.
  std::filesystem::create_directories(folder_, error);
  if (error) throw ServiceFault("printer: cannot make " + folder_.string() + ": " + error.message());
  const std::filesystem::path name = FreeName(folder_);
  std::ofstream file(name, std::ios::binary);
  file.write(job.Bytes().data(), static_cast<std::streamsize>(job.Bytes().size()));
  // Closing flushes the buffered bytes, so the check below also catches a write that fails only
  // then.
  file.close();
  if (!file) throw ServiceFault("printer: cannot write " + name.string());
}

}  // namespace tutor
