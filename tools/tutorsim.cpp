// SPDX-License-Identifier: GPL-3.0-or-later
// tutorsim: runs any program of the family headless from the command line, with scripted keys,
// a virtual clock and given random numbers, and writes what the run showed, played and printed.
//
//   tutorsim [--program NAME] [--keys TEXT] [--random LIST] [--seed N] [--clock SECONDS]
//            [--date MM-DD-YYYY] [--pupil TEXT] [--key TEXT] [--dir DIR]
//            [--screen-text FILE] [--screen-png FILE] [--printer FILE] [--sounds FILE]
//            [--speech FILE]
//
// --speech FILE turns reading aloud on and writes what the voice says, one text a line with
// when it starts and ends ("36000.52-36002.44 say Your choice? one to four"), and each stop of
// the voice ("36001.00 stop"). A text takes 0.45 s and each of its words 66/140 s: an estimate
// of the window's voice at its rate, within half a second of espeak-ng's own durations; the
// pauses wait for it as they wait for the window's. Without --speech, reading aloud is off.
//
// Exit status: 0 when the program ended or the keys ran out, 2 for a usage error, 3 when a
// program stopped itself, 1 when a runtime service failed.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "build_version.h"
#include "host/data_folder.h"
#include "host/host.h"
#include "runtime/backend_factory.h"
#include "runtime/control.h"
#include "runtime/screen/png.h"

namespace {

using namespace tutor;

// Turns a command line into one headless run and its output files. ParseOptions checks the values
// and fills a SimOptions, which Simulate uses to load the keys, build the backend, runtime and
// host, and run the program. The HeadlessCapture is shared with the backend: keys go in through
// it, and sounds, speech and print jobs are read from it once the run is over. Bad options, --help
// and --version leave by exceptions that main turns into text and an exit status.
struct SimOptions {
  std::string program = "tutorhub";
  std::string keys;
  std::vector<double> randomValues;
  // Unset is different from 0: without --seed the runtime's seed salt is left alone.
  std::optional<double> seed;
  double clock = HeadlessOptions{}.startClock;
  std::string date = HeadlessOptions{}.date;
  std::string pupil;
  std::string recordKey;
  std::filesystem::path dir = ".";
  // An empty path means that output is not written.
  std::string screenText, screenPng, printer, sounds, speech;
};

// Not derived from std::exception, so a handler for that type lets it pass and main can answer it
// with the usage text and status 2.
struct UsageError {
  std::string message;
};

// Thrown to leave the parsing at once; main prints the answer and returns 0.
struct HelpAsked {};
struct VersionAsked {};

constexpr const char* kUsage =
    "usage: tutorsim [--program NAME] [--keys TEXT] [--random LIST] [--seed N]\n"
    "                [--clock SECONDS] [--date MM-DD-YYYY] [--pupil TEXT]\n"
    "                [--key TEXT] [--dir DIR] [--screen-text FILE]\n"
    "                [--screen-png FILE] [--printer FILE] [--sounds FILE]\n"
    "                [--speech FILE]\n"
    "       tutorsim --help | --version\n";

// A decimal number; values too small for a double read as the nearest one (1e-320 is a
// number), values too large for one are refused.
double ParseNumber(const std::string& option, const std::string& text) {
  const std::string wants = option + " wants a number, not \"" + text + "\"";
  // strtod skips leading blanks, and for an empty text it stops at the start, which is also the
  // end. Both would get past the test of the end below, so they are refused here.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
    throw UsageError{wants};
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE could
  // otherwise be taken for this number's.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be used up: "12x" stops at the x and is refused.
  if (end != text.c_str() + text.size()) throw UsageError{wants};
  // ERANGE can also report a value too small, so only an infinite result counts as too large.
  if (errno == ERANGE && std::isinf(value)) throw UsageError{option + " is too large: " + text};
  return value;
}

// True when the value lies in [low, high); never for NaN.
bool InRange(double value, double low, double high) { return value >= low && value < high; }

std::vector<double> ParseRandomList(const std::string& text) {
  std::vector<double> values;
  std::stringstream list(text);
  std::string item;
  // An empty item between commas, as in "0.5,,0.2", reaches ParseNumber and is refused. A comma at
  // the very end adds no item, and an empty text gives an empty list.
  while (std::getline(list, item, ',')) {
    double value = ParseNumber("--random", item);
    if (!InRange(value, 0.0, 1.0)) throw UsageError{"--random values lie in [0, 1): " + item};
    values.push_back(value);
  }
  return values;
}

// The month must already lie in 1 to 12, because it indexes the table.
int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap only when 400 divides them: 2000 has a 29 February, 1900 does not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// MM-DD-YYYY naming a day of the calendar.
bool IsValidDate(const std::string& date) {
  // The length is tested first so that the fixed positions read here and below exist.
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return false;
  // With digits proved at these places, the std::stoi calls below cannot throw.
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  const int month = std::stoi(date.substr(0, 2));
  const int day = std::stoi(date.substr(3, 2));
  const int year = std::stoi(date.substr(6, 4));
  // The month's range is tested before DaysInMonth uses it. 02-29-2023 fails at the last test, 29
  // against 28.
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

SimOptions ParseOptions(int argc, char** argv) {
  SimOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    // These two take no value, so they are tested before one is demanded.
    if (option == "--help") throw HelpAsked{};
    if (option == "--version") throw VersionAsked{};
    if (i + 1 >= argc) throw UsageError{option + " wants a value"};
    // The next argument is taken as the value whatever it looks like: "--keys --help" scripts the
    // keys "--help". When an option is repeated, the last value wins.
    std::string value = argv[++i];
    if (option == "--program") {
      if (!IsProgramName(value)) throw UsageError{"unknown program \"" + value + "\""};
      options.program = value;
    } else if (option == "--keys") {
      options.keys = value;
    } else if (option == "--random") {
      options.randomValues = ParseRandomList(value);
    } else if (option == "--seed") {
      options.seed = ParseNumber(option, value);
    } else if (option == "--clock") {
      options.clock = ParseNumber(option, value);
      // The clock counts seconds in a day of 24 x 3600 = 86400, so 86399.99 passes and 86400 does
      // not. NaN is refused as well.
      if (!InRange(options.clock, 0, 86400)) throw UsageError{"--clock lies in [0, 86400)"};
    } else if (option == "--date") {
      if (!IsValidDate(value)) throw UsageError{"--date wants a day as MM-DD-YYYY, not " + value};
      options.date = value;
    } else if (option == "--pupil") {
      options.pupil = value;
    } else if (option == "--key") {
      options.recordKey = value;
    } else if (option == "--dir") {
      options.dir = value;
    } else if (option == "--screen-text") {
      options.screenText = value;
    } else if (option == "--screen-png") {
      options.screenPng = value;
    } else if (option == "--printer") {
      options.printer = value;
    } else if (option == "--sounds") {
      options.sounds = value;
    } else if (option == "--speech") {
      options.speech = value;
    } else {
      throw UsageError{"unknown option " + option};
    }
  }
  return options;
}

void WriteFile(const std::string& path, const std::string& contents) {
  // Binary mode keeps the bytes as given, with no translation of line ends.
  std::ofstream out(path, std::ios::binary);
  out << contents;
  // A failed open leaves the stream in a failed state, so this one test covers the open as well as
  // the write.
  if (!out) throw ServiceFault(path + ": cannot write");
}

std::string SoundLines(const HeadlessCapture& capture) {
  std::string lines;
  char time[32];
  for (const SoundEvent& sound : capture.sounds) {
    // Two decimals: a sound at 1.5 seconds gives a line starting "1.50 ".
    std::snprintf(time, sizeof time, "%.2f", sound.time);
    lines += std::string(time) + " " + sound.music + "\n";
  }
  return lines;
}

void WriteOutputs(const SimOptions& options, const Runtime& runtime,
                  const HeadlessCapture& capture) {
  if (!options.screenText.empty()) {
    std::string text;
    for (const std::string& line : runtime.screen().TextLayer()) text += line + "\n";
    WriteFile(options.screenText, text);
  }
  if (!options.screenPng.empty()) WritePng(runtime.screen(), options.screenPng);
  if (!options.printer.empty()) {
    std::string bytes;
    // Jobs are joined with nothing between them.
    for (const std::string& job : capture.printJobs) bytes += job;
    WriteFile(options.printer, bytes);
  }
  if (!options.sounds.empty()) WriteFile(options.sounds, SoundLines(capture));
  if (!options.speech.empty()) WriteFile(options.speech, SpeechLines(capture.speech));
}

std::string EndingLine(const RunResult& result) {
  switch (result.ending) {
    case RunEnding::kEnded:
      return "ended: " + result.program + " ended";
    case RunEnding::kRunEnded:
      return "ended: " + result.message + " in " + result.program;
    case RunEnding::kStopped:
      return "ended: " + result.program + " stopped: " + result.message;
    case RunEnding::kFault:
      return "ended: fault in " + result.program + ": " + result.message;
    case RunEnding::kUnknownProgram:
      return "ended: " + result.message;
  }
  // Reached only by a value that matches none of the cases.
  return "ended";
}

int ExitStatus(RunEnding ending) {
  switch (ending) {
    case RunEnding::kEnded:
    case RunEnding::kRunEnded:
      return 0;
    case RunEnding::kStopped:
      return 3;
    case RunEnding::kUnknownProgram:
      return 2;
    case RunEnding::kFault:
      return 1;
  }
  return 1;
}

// The machine's teacher code holds here as in tutorhub, since every account may run tutorsim:
// the teacher's view does not open through it without the code. A settings file that cannot
// be read keeps the view closed; the lessons run all the same. Nothing else of the file is
// used, so that runs stay the same on every machine.
void HonourTeacherCode(Runtime& runtime) {
  try {
    for (const ProgramSetting& setting : ReadProgramSettings(TUTOR_SYSTEM_SETTINGS)) {
      runtime.SetSystemSetting(setting.name, {setting.value, setting.origin});
    }
  } catch (const DataFolderError& fault) {
    std::cerr << "tutorsim: " << fault.what() << " (the class progress stays closed)\n";
    runtime.SetSystemSetting("teacher-code", {"", TUTOR_SYSTEM_SETTINGS});
  }
}

int Simulate(const SimOptions& options) {
  auto capture = std::make_shared<HeadlessCapture>();
  capture->clock = options.clock;
  try {
    for (ScriptedKey& key : ParseKeyScript(options.keys)) capture->keys.push_back(std::move(key));
  } catch (const std::invalid_argument& bad) {
    throw UsageError{std::string("--keys: ") + bad.what()};
  }
  std::filesystem::create_directories(options.dir);
  BackendRequest request;
  request.kind = BackendKind::kHeadless;
  request.dataFolder = options.dir;
  request.capture = capture;
  request.headless.startClock = options.clock;
  request.headless.date = options.date;
  request.headless.speech.state = options.speech.empty() ? SpeechState::kOff : SpeechState::kOn;
  Backend backend = MakeBackend(request);
  Runtime runtime(backend, options.dir);
  HonourTeacherCode(runtime);
  if (options.seed) runtime.random().SetSeedSalt(*options.seed);
  runtime.random().GiveNextValues(options.randomValues);
  SharedBlock block = DefaultSharedBlock();
  HandOverPupil(block, Pupil{options.recordKey, options.pupil});
  Host host(runtime);
  RunResult result = host.Run(options.program, std::move(block));
  WriteOutputs(options, runtime, *capture);
  std::cout << EndingLine(result) << "\n";
  return ExitStatus(result.ending);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Simulate(ParseOptions(argc, argv));
  } catch (const HelpAsked&) {
    // Asked-for help goes to standard output; the usage text after a mistake goes to standard
    // error.
    std::cout << kUsage << "programs:";
    for (std::string_view name : ProgramNames()) std::cout << " " << name;
    std::cout << "\n";
    return 0;
  } catch (const VersionAsked&) {
    std::cout << "tutorsim (tutorhub) " TUTOR_VERSION "\n";
    return 0;
  } catch (const UsageError& usage) {
    std::cerr << "tutorsim: " << usage.message << "\n" << kUsage;
    return 2;
  } catch (const std::exception& failure) {
    std::cerr << "tutorsim: " << failure.what() << "\n";
    return 1;
  }
}
