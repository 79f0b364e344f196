// SPDX-License-Identifier: GPL-3.0-or-later
// tutormonkey: a monkey soak. Runs every program the host can start (the ones tutorsim starts),
// again and again, headless, with random keys, random seeds, clocks, dates and pupils, over a
// score file that already holds other pupils, and checks after every run that the run ended and
// that the score file still holds whole records with no other pupil changed.
//
//   tutormonkey [--runs N] [--seed N] [--program NAME] [--dir DIR] [--keys-max N]
//
// The same seed gives the same runs. A failed run stops the soak with the tutorsim command that
// replays it (its data folder is kept) and exit status 1.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "host/host.h"
#include "lessonlib/score_record.h"
#include "runtime/backend_factory.h"
#include "runtime/control.h"
#include "runtime/files/record_file.h"
#include "tools/score_file_check.h"

namespace {

using namespace tutor;

constexpr unsigned kSecondsPerRun = 120;  // far beyond any run; only a run that hangs meets it

struct Settings {
  long runs = 1000;
  uint64_t seed = 1;
  std::string program;  // empty: every program in turn
  std::filesystem::path dir;
  int keysMax = 300;
};

class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }

 private:
  uint64_t state_;
};

// One run, all of it given so tutorsim can replay it.
struct MonkeyRun {
  std::string program;
  long seed = 0;
  double clock = 0;
  std::string date;
  std::string pupil, recordKey;
  std::string keys;  // tutorsim's key notation
};

// Keys in tutorsim's notation, heavy on what moves a lesson on. No "#": the other pupils of the
// score file have one in their names, so no typed pupil is ever one of them.
std::string RandomKeys(Dice& dice, int most) {
  static const std::vector<std::string_view> kNamed = {
      "{enter}", "{esc}", "{bs}",  "{del}", "{tab}", "{up}", "{down}", "{left}", "{right}", "{f1}",
      "{f2}",    "{f5}",  "{f10}", "{{",    ",",     ".",    "-",      "?",      "!"};
  std::string keys;
  const int count = dice.Below(most + 1);
  for (int i = 0; i < count; ++i) {
    const int kind = dice.Below(100);
    if (kind < 40) {
      keys += static_cast<char>('0' + dice.Below(10));
    } else if (kind < 55) {
      keys += "{enter}";
    } else if (kind < 68) {
      keys += ' ';
    } else if (kind < 82) {
      keys += static_cast<char>((dice.OneIn(3) ? 'A' : 'a') + dice.Below(26));
    } else if (kind < 87) {
      keys += "{esc}";
    } else {
      keys += kNamed[static_cast<size_t>(dice.Below(static_cast<int>(kNamed.size())))];
    }
  }
  return keys;
}

std::string RandomDate(Dice& dice) {
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", 1 + dice.Below(12), 1 + dice.Below(28),
                1990 + dice.Below(60));
  return date;
}

std::string Record(const std::string& recordName, const std::string& greetName, Dice& dice) {
  std::string digits;
  for (int i = 0; i < score::kDigitsLength; ++i) digits += static_cast<char>('0' + dice.Below(10));
  return score::EncodeRecord({recordName, greetName, digits});
}

MonkeyRun MakeRun(const Settings& settings, const std::vector<std::string_view>& programs,
                  long index) {
  Dice dice(settings.seed * 0x100000001b3ULL + static_cast<uint64_t>(index));
  MonkeyRun run;
  run.program = settings.program.empty()
                    ? std::string(programs[static_cast<size_t>(index) % programs.size()])
                    : settings.program;
  run.seed = static_cast<long>(dice.Next() % 1000000);
  // Now and then just before midnight, where the clock wraps.
  run.clock = dice.OneIn(8) ? 86399.0 + dice.Below(100) / 100.0 : dice.Below(8640000) / 100.0;
  run.date = RandomDate(dice);
  static const char* kPupils[] = {"Ann", "Ben", "Christopher", "Li", "Zoe"};
  static const char* kKeys[] = {"Room 4", "", "Mrs Abernathy's class", "4B"};
  run.pupil = kPupils[dice.Below(5)];
  run.recordKey = kKeys[dice.Below(4)];
  run.keys = RandomKeys(dice, settings.keysMax);
  return run;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReplayLine(const MonkeyRun& run, const std::filesystem::path& folder) {
  char clock[32];
  std::snprintf(clock, sizeof clock, "%.2f", run.clock);
  return "tutorsim --program " + run.program + " --seed " + std::to_string(run.seed) + " --clock " +
         clock + " --date " + run.date + " --pupil " + Quoted(run.pupil) + " --key " +
         Quoted(run.recordKey) + " --keys " + Quoted(run.keys) + " --dir " +
         Quoted(folder.string());
}

// Said from a signal handler or a sanitizer's report when a run hangs or crashes.
char gReplay[8192];

void SayReplay() {
  const char intro[] = "\ntutormonkey: this run failed; replay it with\n  ";
  (void)!::write(2, intro, sizeof intro - 1);
  (void)!::write(2, gReplay, std::strlen(gReplay));
  (void)!::write(2, "\n", 1);
}

void OnHang(int) {
  const char hung[] = "\ntutormonkey: a run did not end";
  (void)!::write(2, hung, sizeof hung - 1);
  SayReplay();
  ::_exit(1);
}

// Fills the run's folder, and the replay folder with the same files, so a failed run can be
// replayed from the files as the run found them.
ScoreFiles FillScoreFile(const std::filesystem::path& folder,
                         const std::filesystem::path& replayFolder, const MonkeyRun& run,
                         Dice& dice) {
  ScoreFiles files;
  std::string bytes;
  const int others = dice.Below(12);
  const int ownAt = dice.OneIn(2) ? dice.Below(others + 1) : -1;
  for (int i = 0; i <= others; ++i) {
    if (i == ownAt)
      bytes += Record(run.recordKey.empty() ? run.pupil : run.recordKey, run.pupil, dice);
    if (i == others) break;
    const std::string other =
        Record("Class #" + std::to_string(dice.Below(9)), "Kid#" + std::to_string(i), dice);
    files.otherPupils.insert(NamesOf(other));
    bytes += other;
  }
  if (dice.OneIn(4)) bytes += Record("Torn #1", "Kid#", dice).substr(0, 1 + dice.Below(53));
  files.reached = "Scores.DAT";
  if (others > 0 || !bytes.empty() || !dice.OneIn(3)) files.bytes["Scores.DAT"] = bytes;
  // A copy onto a case-sensitive disk: a second spelling that must stay as it is.
  if (dice.OneIn(8)) files.bytes["scores.DAT"] = Record("Copy #1", "Kid#", dice);
  if (files.bytes.count("Scores.DAT") == 0 && files.bytes.count("scores.DAT") == 1) {
    files.reached = "scores.DAT";
  }
  for (const auto& [spelling, contents] : files.bytes) {
    std::ofstream(folder / spelling, std::ios::binary) << contents;
    std::ofstream(replayFolder / spelling, std::ios::binary) << contents;
  }
  return files;
}

enum class Verdict { kPassed, kFailed };

Verdict RunOnce(const MonkeyRun& run, const std::filesystem::path& soakFolder, Dice& dice,
                std::map<std::string, long>& endings, long& recorded) {
  const std::filesystem::path folder = soakFolder / "run";
  const std::filesystem::path replayFolder = soakFolder / "replay";
  for (const std::filesystem::path& each : {folder, replayFolder}) {
    std::filesystem::remove_all(each);
    std::filesystem::create_directories(each);
  }
  const ScoreFiles before = FillScoreFile(folder, replayFolder, run, dice);
  std::snprintf(gReplay, sizeof gReplay, "%s", ReplayLine(run, replayFolder).c_str());

  auto capture = std::make_shared<HeadlessCapture>();
  for (ScriptedKey& key : ParseKeyScript(run.keys)) capture->keys.push_back(std::move(key));
  BackendRequest request;
  request.kind = BackendKind::kHeadless;
  request.dataFolder = folder;
  request.capture = capture;
  request.headless.startClock = run.clock;
  request.headless.date = run.date;
  std::string problem;
  ::alarm(kSecondsPerRun);
  try {
    Backend backend = MakeBackend(request);
    Runtime runtime(backend, folder);
    runtime.random().SetSeedSalt(static_cast<double>(run.seed));
    SharedBlock block = DefaultSharedBlock();
    HandOverPupil(block, Pupil{run.recordKey, run.pupil});
    Host host(runtime);
    const RunResult result = host.Run(run.program, std::move(block));
    switch (result.ending) {
      case RunEnding::kEnded:
        ++endings["ended"];
        break;
      case RunEnding::kRunEnded:
        ++endings["keys ran out"];
        break;
      case RunEnding::kStopped:
        ++endings["stopped itself"];
        break;
      case RunEnding::kFault:
      case RunEnding::kUnknownProgram:
        problem = "fault in " + result.program + ": " + result.message;
        break;
    }
  } catch (const std::exception& escaped) {
    problem = std::string("an exception left the host: ") + escaped.what();
  }
  ::alarm(0);
  if (problem.empty()) problem = CheckScoreFiles(folder, before, recorded);
  if (problem.empty()) return Verdict::kPassed;
  std::cerr << "tutormonkey: " << problem << "\n";
  SayReplay();
  return Verdict::kFailed;
}

Settings ParseSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--runs") {
      settings.runs = std::stol(value);
    } else if (option == "--seed") {
      settings.seed = std::stoull(value);
    } else if (option == "--program" && IsProgramName(value)) {
      settings.program = value;
    } else if (option == "--dir") {
      settings.dir = value;
    } else if (option == "--keys-max") {
      settings.keysMax = std::stoi(value);
    } else {
      throw std::invalid_argument(option + " " + value);
    }
  }
  if (argc % 2 == 0) throw std::invalid_argument(argv[argc - 1]);
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  try {
    settings = ParseSettings(argc, argv);
  } catch (const std::exception& bad) {
    std::cerr
        << "tutormonkey: bad option: " << bad.what() << "\n"
        << "usage: tutormonkey [--runs N] [--seed N] [--program NAME] [--dir DIR] [--keys-max N]\n";
    return 2;
  }
  const bool ownFolder = settings.dir.empty();
  if (ownFolder) {
    settings.dir =
        std::filesystem::temp_directory_path() / ("tutormonkey-" + std::to_string(::getpid()));
  }
  std::signal(SIGALRM, OnHang);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(SayReplay);
#endif
  const std::vector<std::string_view> programs = ProgramNames();
  std::map<std::string, long> endings;
  long recorded = 0;
  for (long index = 0; index < settings.runs; ++index) {
    const MonkeyRun run = MakeRun(settings, programs, index);
    Dice dice(settings.seed ^ (static_cast<uint64_t>(index) << 20));
    if (RunOnce(run, settings.dir, dice, endings, recorded) == Verdict::kFailed) return 1;
  }
  if (ownFolder) std::filesystem::remove_all(settings.dir);
  std::string programList;
  for (std::string_view name : programs) {
    if (settings.program.empty() || settings.program == name)
      programList += " " + std::string(name);
  }
  std::cout << "monkey: " << settings.runs << " runs (seed " << settings.seed << ") of"
            << programList << ":";
  for (const auto& [ending, count] : endings) std::cout << " " << count << " " << ending << ",";
  std::cout << " " << recorded
            << " changed the score file, every record whole, no other pupil changed\n";
  return 0;
}
