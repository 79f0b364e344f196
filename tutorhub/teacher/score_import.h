// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's results brought in from files the teacher picked (another copy of the score file and
// the history: a browser's download, a desktop's data folder), added to the store's, never
// taking anything away.
#include <filesystem>
#include <string>
#include <vector>

#include "lessonlib/score_store.h"

namespace tutor::hub {

// Adds the results of the picked files (score files and histories, told apart by what they
// hold, whatever their names) to the store's. Answers what was added, or why nothing was, in a
// line for the teacher. A picked file that is neither refuses the whole import.
std::string AddResultsFromFiles(score::ScoreStore& store,
                                const std::vector<std::filesystem::path>& picked);

// That line for what was added, updated and left out: only the counts above nothing are named.
std::string ImportSaid(const score::ImportCounts& counts);

}  // namespace tutor::hub
