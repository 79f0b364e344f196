// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The addition facts each pupil knows, as the teacher takes them away: a pupil's grid of the 81
// facts on a 40-column screen with the class's weakest facts beside it, every pupil's grid on
// paper, and a spreadsheet file of one row a pupil and one column a fact. Pure: the caller
// reads answers.csv once.
#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/fact_grid.h"
#include "runtime/printer/printer.h"
#include "tutorhub/teacher/class_progress.h"

namespace tutor::hub {

struct PupilFactGrid {
  std::string recordName;
  std::string greetName;
  facts::FactGrid grid;
};

// The grids of these pupils, in their order, from one pass over the answers; a pupil who has
// answered nothing yet has every fact not seen.
std::vector<PupilFactGrid> FactGridsOf(const std::vector<PupilProgress>& pupils,
                                       std::string_view answersText);

// A mark for a fact's standing that needs no colour: K known, S right but slow (or right once),
// W wrong at its last try, . not seen yet.
char FactMark(facts::FactStanding standing);
// In words, for the spreadsheet: "known", "slow", "wrong", "" for not seen.
std::string_view FactWord(facts::FactStanding standing);
inline constexpr std::string_view kFactKey = "K known S slow W wrong . not yet seen";

// The text rows 1 to 22 of the screen of one pupil's grid (`index` into grids), with the facts
// the fewest pupils of `grids` know beside it; whose: "class 4B" or "all pupils".
std::vector<std::string> FactScreenRows(const std::vector<PupilFactGrid>& grids, size_t index,
                                        std::string_view whose);

// Every pupil's grid for the line printer, then the class's weakest facts.
void PrintFactGrids(PrintJob& job, const std::vector<PupilFactGrid>& grids,
                    std::string_view whose, std::string_view isoDate);

// A row a pupil: both names, the count of facts known, then a column a fact, "1 + 1" to
// "9 + 9", saying known, slow or wrong, empty for not seen.
std::string FactGridsCsv(const std::vector<PupilFactGrid>& grids);

}  // namespace tutor::hub
