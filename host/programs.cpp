// The programs one host can run, by name.
#include <array>
#include <string_view>
#include <vector>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "factsheet/factsheet.h"
#include "host/host.h"
#include "sumsheet/sumsheet.h"
#include "tutorhub/tutorhub.h"

namespace tutor {

namespace {

using ProgramMaker = std::unique_ptr<Lesson> (*)(Runtime&, SharedBlock&);

struct ProgramEntry {
  std::string_view name;
  ProgramMaker make;
};

constexpr std::array<ProgramEntry, 5> kPrograms = {{
    {"tutorhub", MakeTutorhub},
    {"colsum", MakeColsum},
    {"factdrill", MakeFactdrill},
    {"factsheet", MakeFactsheet},
    {"sumsheet", MakeSumsheet},
}};

}  // namespace

bool IsProgramName(std::string_view name) {
  for (const ProgramEntry& entry : kPrograms) {
    if (entry.name == name) return true;
  }
  return false;
}

std::vector<std::string_view> ProgramNames() {
  std::vector<std::string_view> names;
  for (const ProgramEntry& entry : kPrograms) names.push_back(entry.name);
  return names;
}

std::unique_ptr<Lesson> MakeProgram(std::string_view name, Runtime& runtime, SharedBlock& block) {
  for (const ProgramEntry& entry : kPrograms) {
    if (entry.name == name) return entry.make(runtime, block);
  }
  return nullptr;
}

}  // namespace tutor
