// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monkey soak's check of a data folder's score files after a run: every record whole, no
// other pupil's record changed, no second spelling touched, and the file still there.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace tutor {

// The score files of a run's data folder as the run found them.
struct ScoreFiles {
  std::map<std::string, std::string> bytes;  // by spelling
  std::string reached;                       // the spelling every open reaches
  std::set<std::string> otherPupils;         // names fields of the records of other pupils
};

// The names field of a record.
std::string NamesOf(std::string_view record);

// What is wrong with the score files in folder after a run that found them as before says;
// empty when nothing is. Counts in recorded a run that changed the reached file.
std::string CheckScoreFiles(const std::filesystem::path& folder, const ScoreFiles& before,
                            long& recorded);

}  // namespace tutor
