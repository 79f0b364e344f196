// SPDX-License-Identifier: GPL-3.0-or-later
// One executable per program: the host in a window, started at the program this executable is
// named after. The score file and printouts live in the data folder (host/data_folder.h).
// Printouts go to the machine's default print queue, or to the one named by --printer-queue or
// else the TUTOR_PRINTER_QUEUE variable ("none" keeps the PDF only).
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "build_version.h"
#include "host/class_folder_setup.h"
#include "host/data_folder.h"
#include "host/fault_screen.h"
#include "host/host.h"
#include "host/speech_choice.h"
#include "host/teacher_code_command.h"
#include "runtime/backend_factory.h"
#include "runtime/control.h"
#include "runtime/files/class_folder_names.h"
#include "runtime/printout/print_queue.h"

namespace {

using namespace tutor;

constexpr const char* kProgram = TUTOR_START_PROGRAM;

struct HostOptions {
  std::optional<std::string> dir;
  std::optional<std::string> classFolder;  // --make-class-folder, tutorhub's only
  std::optional<std::string> group;
  std::optional<std::string> teachers;  // --teachers, with --make-class-folder only
  std::string queue;
  bool queueFromVariable = false;  // TUTOR_PRINTER_QUEUE, not --printer-queue
  bool help = false;
  bool version = false;
  bool hashTeacherCode = false;
  bool setTeacherCode = false;
};

void PrintVersion() {
  const std::string program = kProgram;
  std::cout << program << (program == "tutorhub" ? "" : " (tutorhub)") << " " << TUTOR_VERSION
            << "\n";
}

bool IsMenuProgram() { return std::string(kProgram) == "tutorhub"; }

void PrintUsage(std::ostream& out) {
  out << "usage: " << kProgram << " [--dir FOLDER] [--printer-queue NAME|none]\n";
  if (IsMenuProgram()) {
    out << "       " << kProgram
        << " --make-class-folder FOLDER --group GROUP [--teachers GROUP]\n";
    out << "       " << kProgram << " --set-teacher-code | --hash-teacher-code\n";
  }
  out << "       " << kProgram << " --help | --version\n";
}

void PrintHelp(const std::optional<std::string>& dirOption) {
  const std::string program = kProgram;
  PrintUsage(std::cout);
  std::cout << (program == "tutorhub"
                    ? "Starts the arithmetic lessons' menu in a window: the pupil types a name\n"
                      "and picks a lesson.\n"
                    : "Starts the " + program + " lesson alone in a window, with no pupil name.\n")
            << "\n"
               "  --dir FOLDER            keep the score file "
            << kScoreFileName
            << " and the printouts here\n"
               "  --printer-queue NAME    print to this queue instead of the default one\n"
               "  --printer-queue none    keep the printouts as PDF files only\n"
               "  --help                  show this help and exit\n"
               "  --version               show the version and exit\n"
            << (program == "tutorhub"
                    ? "  --set-teacher-code      read a teacher code twice, unseen, and write its\n"
                      "                          hash as the one teacher-code line of\n"
                      "                          " TUTOR_SYSTEM_SETTINGS
                      " (as root)\n"
                      "  --hash-teacher-code     the same, but only print that line\n"
                    : "")
            << "\n"
               "Without --dir the data folder is the first of: $"
            << kDataFolderVariable
            << ", the data-folder\nline of " TUTOR_SYSTEM_SETTINGS
               ", $XDG_DATA_HOME/tutorhub, ~/.local/share/tutorhub.\n"
               "Without --printer-queue the queue is $TUTOR_PRINTER_QUEUE, else the default one.\n"
               "The lessons read aloud what the pupil must read; F9 switches that off and on,\n"
               "TUTOR_SPEECH=off or =on sets it for one run.\n";
  if (IsMenuProgram()) {
    std::cout << "\nAn administrator makes or repairs a class folder that every account of GROUP\n"
                 "can record in (run as root; tutorhub(1) gives the whole recipe):\n"
                 "  --make-class-folder FOLDER --group GROUP\n"
                 "With --teachers TEACHERS it also makes FOLDER/teacher, which only the accounts\n"
                 "of TEACHERS may enter: the teacher's view keeps its exports there.\n";
  }
  try {
    const DataFolderChoice choice = ChooseDataFolder(ProcessDataFolderInputs(dirOption));
    std::cout << "Data folder now: " << choice.folder.string() << "\n";
  } catch (const DataFolderError& error) {
    std::cout << "Data folder now: none: " << error.what() << "\n";
  }
}

// Nothing when the command line is not understood.
std::optional<HostOptions> ParseOptions(int argc, char** argv) {
  HostOptions options;
  const char* queueVariable = std::getenv("TUTOR_PRINTER_QUEUE");
  options.queue = queueVariable ? queueVariable : "";
  options.queueFromVariable = queueVariable != nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--hash-teacher-code" && IsMenuProgram()) {
      options.hashTeacherCode = true;
    } else if (argument == "--set-teacher-code" && IsMenuProgram()) {
      options.setTeacherCode = true;
    } else if (argument == "--dir" && i + 1 < argc) {
      options.dir = argv[++i];
    } else if (argument == "--printer-queue" && i + 1 < argc) {
      options.queue = argv[++i];
      options.queueFromVariable = false;
      if (!options.queue.empty() && options.queue != "none" &&
          !QueueNameProblem(options.queue).empty()) {
        std::cerr << kProgram << ": --printer-queue \"" << options.queue
                  << "\": " << QueueNameProblem(options.queue) << "\n";
        return std::nullopt;
      }
    } else if (argument == "--make-class-folder" && i + 1 < argc && IsMenuProgram()) {
      options.classFolder = argv[++i];
    } else if (argument == "--group" && i + 1 < argc && IsMenuProgram()) {
      options.group = argv[++i];
    } else if (argument == "--teachers" && i + 1 < argc && IsMenuProgram()) {
      options.teachers = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  // The two go together, and with nothing else that starts a window.
  if (options.classFolder.has_value() != options.group.has_value()) return std::nullopt;
  if (options.teachers && !options.classFolder) return std::nullopt;
  if (options.classFolder && options.dir) return std::nullopt;
  return options;
}

int RunMakeClassFolder(const HostOptions& options) {
  try {
    MakeClassFolder(*options.classFolder, *options.group, std::cout,
                    options.teachers.value_or(std::string()));
    return 0;
  } catch (const ClassFolderError& error) {
    std::cerr << kProgram << ": " << error.what() << "\n";
    return 1;
  }
}

// A fault that ends the program is told in the window too, since a program started from the
// desktop's menu has nobody reading its standard error.
void ShowFault(Runtime& runtime, const std::filesystem::path& dataFolder, const std::string& message) {
  ShowFaultScreen(runtime, ExplainFault(message, dataFolder));
}

// The same before any program ran (the data folder is not there, a setting is wrong): a window
// of its own for the fault's screen; none when no window can be had. The data folder may be
// unknown (""), as when the settings file that names it is wrong.
void ShowFaultInNewWindow(const std::filesystem::path& dataFolder, const std::string& message) {
  try {
    BackendRequest request;
    request.kind = BackendKind::kWindow;
    request.dataFolder = dataFolder;
    request.printQueue = PrintQueueChoice::FromSetting("none");
    Backend backend = MakeBackend(request);
    Runtime runtime(backend, dataFolder);
    ShowFault(runtime, dataFolder, message);
  } catch (const ServiceFault&) {
    // No display: the line on standard error is all there can be.
  } catch (const std::exception& error) {
    std::cerr << kProgram << ": the fault cannot be shown in a window: " << error.what() << "\n";
  }
}

// A fault before any program ran: its line on standard error, its screen, and status 1.
int EndWithStartupFault(const std::filesystem::path& dataFolder, const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n";
  ShowFaultInNewWindow(dataFolder, message);
  return 1;
}

int RunProgram(const std::filesystem::path& dataFolder, const std::string& queue,
               const std::vector<ProgramSetting>& settings,
               const SpeechSettings& speech) {
  BackendRequest request;
  request.kind = BackendKind::kWindow;
  request.dataFolder = dataFolder;
  request.printQueue = PrintQueueChoice::FromSetting(queue);
  request.speech = speech;
  Backend backend = MakeBackend(request);
  Runtime runtime(backend, dataFolder);
  for (const ProgramSetting& setting : settings) {
    runtime.SetSystemSetting(setting.name, {setting.value, setting.origin});
  }
  Host host(runtime);
  // Before any pupil starts a set: said here for whoever started the program, and on the
  // menu's screen for the pupil.
  const score::KeepingCheck keeping = host.scores().CheckKeeping();
  if (!keeping.kept.empty()) {
    std::cerr << kProgram << ": results are kept. " << keeping.kept << "\n";
  }
  for (const std::string& problem : keeping.problems) {
    std::cerr << kProgram << ": " << problem << "\n";
  }
  if (!keeping.advice.empty()) std::cerr << kProgram << ": " << keeping.advice << "\n";
  RunResult result = host.Run(kProgram, DefaultSharedBlock());
  switch (result.ending) {
    case RunEnding::kEnded:
    case RunEnding::kRunEnded:
      return 0;
    case RunEnding::kStopped:
      std::cerr << result.program << ": " << result.message << "\n";
      return 3;
    case RunEnding::kFault:
      std::cerr << result.program << ": " << result.message << "\n";
      ShowFault(runtime, dataFolder, result.message);
      return 1;
    case RunEnding::kUnknownProgram:
      std::cerr << result.program << ": " << result.message << "\n";
      return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<HostOptions> options = ParseOptions(argc, argv);
  if (!options) {
    PrintUsage(std::cerr);
    std::cerr << "Try '" << kProgram << " --help' for more information.\n";
    return 2;
  }
  if (options->version) {
    PrintVersion();
    return 0;
  }
  if (options->help) {
    PrintHelp(options->dir);
    return 0;
  }
  if (options->classFolder) return RunMakeClassFolder(*options);
  if (options->hashTeacherCode) return HashTeacherCodeCommand(std::cin, 0, std::cout, std::cerr);
  if (options->setTeacherCode) {
    return SetTeacherCodeCommand(std::cin, 0, TUTOR_SYSTEM_SETTINGS, std::cerr);
  }
  DataFolderChoice choice;
  if (options->queueFromVariable && !options->queue.empty() && options->queue != "none" &&
      !QueueNameProblem(options->queue).empty()) {
    const std::string why = "TUTOR_PRINTER_QUEUE wants the name of a print queue or none, not \"" +
                            options->queue + "\": " + QueueNameProblem(options->queue);
    return EndWithStartupFault("", why);
  }
  try {
    choice = ChooseDataFolder(ProcessDataFolderInputs(options->dir));
    PrepareDataFolder(choice);
    return RunProgram(choice.folder, options->queue, ReadProgramSettings(TUTOR_SYSTEM_SETTINGS),
                      ChooseSpeech(ProcessSpeechInputs()));
  } catch (const DataFolderError& error) {
    return EndWithStartupFault(choice.folder, error.what());
  } catch (const SpeechSettingError& error) {
    return EndWithStartupFault(choice.folder, error.what());
  } catch (const ServiceFault& fault) {
    std::cerr << kProgram << ": " << fault.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    // A fault of the program itself: one line saying so instead of an abort.
    std::cerr << kProgram << ": unexpected error: " << error.what() << "\n";
    return 1;
  } catch (...) {
    std::cerr << kProgram << ": unexpected error\n";
    return 1;
  }
}
