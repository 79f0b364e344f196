// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module: only it maps the printing libraries, so a program that never prints does
// not, and a module or library missing at print time ends the job with a message naming it.
#include "runtime/printout/printout_module.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "runtime/control.h"
#include "runtime/printer/printer.h"
#include "runtime/printout/printout_folder.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

// The libraries the dynamic loader maps for a program or library, as ldd lists them.
std::string LoadedLibraries(const std::string& file) {
  const std::string command = "ldd " + file + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  if (pipe) pclose(pipe);
  return output;
}

TEST(PrintoutModule, AloneMapsThePrintingLibraries) {
  const std::string program = LoadedLibraries(TUTORHUB_PATH);
  const std::string module = LoadedLibraries(PRINTOUT_MODULE_PATH);
  ASSERT_NE(program.find("libSDL2"), std::string::npos) << program;
  for (const char* library : {"libcairo.so", "libfontconfig.so", "libcups.so", "libpaper.so"}) {
    EXPECT_EQ(program.find(library), std::string::npos) << library << " in tutorhub:\n" << program;
    EXPECT_NE(module.find(library), std::string::npos) << library << " not in the module:\n"
                                                       << module;
  }
}

struct MissingPieceCase {
  const char* name;
  const char* folder;  // where the module is looked for; nullptr: an empty folder
  const char* says;    // the message, @ standing for that folder
};

void PrintTo(const MissingPieceCase& c, std::ostream* out) { *out << c.name; }

const MissingPieceCase kMissingPieces[] = {
    {"TheModule", nullptr,
     "printer: the printing module libtutor_printout.so is missing (looked in @)"},
    {"ALibraryOfTheModule", MODULE_WITHOUT_ITS_LIBRARY,
     "printer: cannot load the printing module @/libtutor_printout.so: libvanished_library.so: "
     "cannot open shared object file: No such file or directory"},
};

class PrintoutMissingPiece : public ::testing::TestWithParam<MissingPieceCase> {
 protected:
  test_support::TempFolder data;
  test_support::TempFolder emptyFolder;
  std::ostringstream report;
};

TEST_P(PrintoutMissingPiece, EndsThePrintWithAMessageNamingItAndMakesNoFile) {
  const std::string folder = GetParam().folder ? GetParam().folder : emptyFolder.path().string();
  PrintoutFolder printouts(
      data.path(), PrintQueueChoice::FromSetting("none"), report, [] { return std::time_t{0}; },
      PrintoutModule({folder}));
  PrintJob job("addition-facts");
  job.Text("1 + 2 = 3");
  job.EndLine();
  std::string message;
  try {
    printouts.Print(job);
  } catch (const ServiceFault& fault) {
    message = fault.what();
  }
  std::string expected = GetParam().says;
  expected.replace(expected.find('@'), 1, folder);
  EXPECT_EQ(message, expected);
  EXPECT_TRUE(std::filesystem::is_empty(data.path()));
  EXPECT_EQ(report.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Printout, PrintoutMissingPiece, ::testing::ValuesIn(kMissingPieces),
                         test_support::CaseName());

}  // namespace
}  // namespace tutor
