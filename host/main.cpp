// One executable per program: the host in a window, started at the program this executable is
// named after. The score file and printouts live in the data folder (host/data_folder.h).
#include <iostream>
#include <optional>
#include <string>

#include "host/data_folder.h"
#include "host/host.h"
#include "runtime/backend_factory.h"
#include "runtime/control.h"

namespace {

using namespace tutor;

constexpr const char* kProgram = TUTOR_START_PROGRAM;

void PrintVersion() {
  const std::string program = kProgram;
  std::cout << program << (program == "tutorhub" ? "" : " (tutorhub)") << " " << TUTOR_VERSION
            << "\n";
}

void PrintUsage(std::ostream& out) {
  out << "usage: " << kProgram << " [--dir FOLDER]\n       " << kProgram << " --help | --version\n";
}

void PrintHelp(const std::optional<std::string>& dirOption) {
  const std::string program = kProgram;
  PrintUsage(std::cout);
  std::cout << (program == "tutorhub"
                    ? "Starts the arithmetic lessons' menu in a window: the pupil types a name and "
                      "picks a lesson.\n"
                    : "Starts the " + program + " lesson alone in a window, with no pupil name.\n")
            << "\n"
               "  --dir FOLDER  keep the score file Scores.DAT and the printouts in FOLDER\n"
               "  --help        show this help and exit\n"
               "  --version     show the version and exit\n"
               "\n"
               "Without --dir the data folder is the first of: $"
            << kDataFolderVariable
            << ",\nthe data-folder line of " TUTOR_SYSTEM_SETTINGS
               ", $XDG_DATA_HOME/tutorhub, ~/.local/share/tutorhub.\n";
  try {
    const DataFolderChoice choice = ChooseDataFolder(ProcessDataFolderInputs(dirOption));
    std::cout << "Data folder now: " << choice.folder.string() << "\n";
  } catch (const DataFolderError& error) {
    std::cout << "Data folder now: none: " << error.what() << "\n";
  }
}

int RunProgram(const std::filesystem::path& dataFolder) {
  BackendRequest request;
  request.kind = BackendKind::kWindow;
  request.dataFolder = dataFolder;
  Backend backend = MakeBackend(request);
  Runtime runtime(backend, dataFolder);
  Host host(runtime);
  RunResult result = host.Run(kProgram, DefaultSharedBlock());
  switch (result.ending) {
    case RunEnding::kEnded:
    case RunEnding::kRunEnded:
      return 0;
    case RunEnding::kStopped:
      std::cerr << result.program << ": " << result.message << "\n";
      return 3;
    case RunEnding::kFault:
    case RunEnding::kUnknownProgram:
      std::cerr << result.program << ": " << result.message << "\n";
      return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> dirOption;
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--version") {
      PrintVersion();
      return 0;
    }
    if (argument == "--help") {
      help = true;
    } else if (argument == "--dir" && i + 1 < argc) {
      dirOption = argv[++i];
    } else {
      PrintUsage(std::cerr);
      std::cerr << "Try '" << kProgram << " --help' for more information.\n";
      return 2;
    }
  }
  if (help) {
    PrintHelp(dirOption);
    return 0;
  }
  try {
    DataFolderChoice choice = ChooseDataFolder(ProcessDataFolderInputs(dirOption));
    PrepareDataFolder(choice);
    return RunProgram(choice.folder);
  } catch (const DataFolderError& error) {
    std::cerr << kProgram << ": " << error.what() << "\n";
    return 1;
  } catch (const ServiceFault& fault) {
    std::cerr << kProgram << ": " << fault.what() << "\n";
    return 1;
  }
}
