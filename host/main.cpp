// One executable per program: the host in a window, started at the program this executable is
// named after. The score file and printouts live in the current folder, or in the one given
// with --dir. Printouts go to the machine's default print queue, or to the one named by
// --printer-queue or else the TUTOR_PRINTER_QUEUE variable ("none" keeps the PDF only).
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "host/host.h"
#include "runtime/backend_factory.h"
#include "runtime/control.h"

int main(int argc, char** argv) {
  using namespace tutor;
  std::filesystem::path dataFolder = ".";
  const char* queueVariable = std::getenv("TUTOR_PRINTER_QUEUE");
  std::string queue = queueVariable ? queueVariable : "";
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--dir" && i + 1 < argc) {
      dataFolder = argv[++i];
    } else if (argument == "--printer-queue" && i + 1 < argc) {
      queue = argv[++i];
    } else {
      std::cerr << "usage: " << TUTOR_START_PROGRAM
                << " [--dir FOLDER] [--printer-queue NAME|none]\n";
      return 2;
    }
  }
  try {
    BackendRequest request;
    request.kind = BackendKind::kWindow;
    request.dataFolder = dataFolder;
    request.printQueue = PrintQueueChoice::FromSetting(queue);
    Backend backend = MakeBackend(request);
    Runtime runtime(backend, dataFolder);
    Host host(runtime);
    RunResult result = host.Run(TUTOR_START_PROGRAM, DefaultSharedBlock());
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
  } catch (const ServiceFault& fault) {
    std::cerr << TUTOR_START_PROGRAM << ": " << fault.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    // A fault of the program itself: one line saying so instead of an abort.
    std::cerr << TUTOR_START_PROGRAM << ": unexpected error: " << error.what() << "\n";
    return 1;
  } catch (...) {
    std::cerr << TUTOR_START_PROGRAM << ": unexpected error\n";
    return 1;
  }
  return 0;
}
