// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/fact_reports.h"

#include <algorithm>
#include <map>

#include "lessonlib/csv.h"
#include "tutorhub/teacher/progress_reports.h"

namespace tutor::hub {

namespace {

using facts::Fact;
using facts::FactStanding;
using facts::kLargestAddend;

constexpr size_t kScreenWidth = 40;
// One weak fact goes beside each of the nine grid rows, so this has to match the height of the
// grid on the screen.
constexpr size_t kWeakestOnScreen = 9;
constexpr size_t kWeakestOnPaper = 20;
// A pupil's block is 12 printed lines: the names, the head row, nine grid rows and a blank. Five
// blocks and the two heading lines make 62 lines a page.
constexpr int kGridsPerPrintedPage = 5;
constexpr char kFormFeed = 12;
// A grid row is 23 characters wide, five for the row's addend and two for each of nine columns, so
// three blanks follow it. The 14 columns left over hold a text such as "9+9  12 of 30", which is
// 13 long.
constexpr size_t kWeakColumn = 26;  // where the weakest facts stand beside the grid

std::string FactText(Fact fact, std::string_view plus) {
  return std::to_string(fact.addend1) + std::string(plus) + std::to_string(fact.addend2);
}

// The five characters before the first addend are as wide as the start of a GridRow, and each
// addend takes a blank and one digit, so the numbers stand over their marks. A change to either
// layout must be made in both.
std::string HeadRow() {
  std::string row = "  +  ";
  for (int b = 1; b <= kLargestAddend; ++b) row += " " + std::to_string(b);
  return row;
}

std::string GridRow(const facts::FactGrid& grid, int a) {
  std::string row = "  " + std::to_string(a) + "  ";
  for (int b = 1; b <= kLargestAddend; ++b) {
    row += ' ';
    row += FactMark(grid.At({a, b}));
  }
  return row;
}

std::string KnownText(const facts::FactGrid& grid) {
  return "known " + std::to_string(grid.Known()) + " of " + std::to_string(facts::kFacts);
}

// WeakestFacts works on bare grids, so the names are dropped here. The copies keep the pupils'
// order, and the screen and the paper both use them.
std::vector<facts::FactGrid> GridsAlone(const std::vector<PupilFactGrid>& grids) {
  std::vector<facts::FactGrid> alone;
  for (const PupilFactGrid& pupil : grids) alone.push_back(pupil.grid);
  return alone;
}

std::string WeakText(const facts::ClassFact& fact, size_t pupils) {
  return FactText(fact.fact, "+") + "  " + std::to_string(fact.knownBy) + " of " +
         std::to_string(pupils);
}

}  // namespace

// The answers are first gathered in a map and then looked up once for each pupil, so the result
// has the length and order of the pupils whatever order the answers come in. Both names form the
// key: two pupils called Anna in different classes keep separate grids. The strings must match
// exactly, letter case included.
std::vector<PupilFactGrid> FactGridsOf(const std::vector<PupilProgress>& pupils,
                                       std::string_view answersText) {
  std::map<std::pair<std::string, std::string>, facts::FactGrid> answered;
  for (const facts::PupilFacts& pupil : facts::FactsOfPupils(answersText)) {
    answered[{pupil.recordName, pupil.greetName}] = facts::GridOf(pupil.history);
  }
  std::vector<PupilFactGrid> grids;
  for (const PupilProgress& pupil : pupils) {
    const auto found = answered.find({pupil.recordName, pupil.greetName});
    grids.push_back({pupil.recordName, pupil.greetName,
                     found == answered.end() ? facts::FactGrid{} : found->second});
  }
  return grids;
}

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when a standing is added. Not seen leaves the switch and takes the dot below it.
char FactMark(FactStanding standing) {
  switch (standing) {
    case FactStanding::kKnown:
      return 'K';
    case FactStanding::kRightSlow:
      return 'S';
    case FactStanding::kWrong:
      return 'W';
    case FactStanding::kNotSeen:
      break;
  }
  return '.';
}

std::string_view FactWord(FactStanding standing) {
  switch (standing) {
    case FactStanding::kKnown:
      return "known";
    case FactStanding::kRightSlow:
      return "slow";
    case FactStanding::kWrong:
      return "wrong";
    case FactStanding::kNotSeen:
      break;
  }
  return "";
}

// Each row starts as 40 blanks and is replaced only by text that PaddedTo brings to the same
// width, so the rows cover whatever the screen showed before. Entry 0 is text row 1. An empty
// class or an index past the end gives a blank page.
std::vector<std::string> FactScreenRows(const std::vector<PupilFactGrid>& grids, size_t index,
                                        std::string_view whose) {
  std::vector<std::string> rows(22, std::string(kScreenWidth, ' '));
  if (grids.empty() || index >= grids.size()) return rows;
  const PupilFactGrid& pupil = grids[index];
  const std::string count = std::to_string(index + 1) + " of " + std::to_string(grids.size());
  // The count stands at the right edge and the name gives way to it. For "3 of 28", seven
  // characters, the title gets 40 - 1 - 7 = 32 columns, then come a blank and the count.
  rows[0] = PaddedTo(PaddedTo("FACTS " + Displayable(pupil.greetName), kScreenWidth - 1 -
                                                                          count.size()) +
                         " " + count,
                     kScreenWidth);
  rows[1] = PaddedTo(Displayable(pupil.recordName) + ", " + KnownText(pupil.grid), kScreenWidth);
  // Taken over the grids of the whole group, not only the pupil shown, so this list stays the same
  // while the teacher pages from pupil to pupil.
  const std::vector<facts::ClassFact> weakest =
      facts::WeakestFacts(GridsAlone(grids), kWeakestOnScreen);
  const auto beside = [&](std::string left, std::string right) {
    return PaddedTo(PaddedTo(std::move(left), kWeakColumn) + right, kScreenWidth);
  };
  rows[3] = beside(HeadRow(), "Fewest know");
  for (int a = 1; a <= kLargestAddend; ++a) {
    const size_t i = static_cast<size_t>(a - 1);
    // Addend 1 lands in entry 4 and addend 9 in entry 12. When there are fewer weak facts than
    // grid rows, the right side stays blank.
    rows[4 + i] = beside(GridRow(pupil.grid, a), i < weakest.size() ? WeakText(weakest[i], grids.size()) : "");
  }
  const facts::FactGrid& grid = pupil.grid;
  rows[14] = PaddedTo("  " + std::to_string(grid.Count(FactStanding::kKnown)) + " known, " +
                          std::to_string(grid.Count(FactStanding::kRightSlow)) + " slow, " +
                          std::to_string(grid.Count(FactStanding::kWrong)) + " wrong, " +
                          std::to_string(grid.Count(FactStanding::kNotSeen)) + " not seen",
                      kScreenWidth);
  // The fixed words take 30 columns, so "all pupils" just fills the row and a longer text is cut.
  rows[16] = PaddedTo("  Right: the weakest facts of " + std::string(whose), kScreenWidth);
  return rows;
}

void PrintFactGrids(PrintJob& job, const std::vector<PupilFactGrid>& grids,
                    std::string_view whose, std::string_view isoDate) {
  const auto heading = [&] {
    job.Text("Addition facts: " + std::string(whose) + ", " + std::string(isoDate));
    job.EndLine();
    job.EndLine();
  };
  heading();
  for (size_t index = 0; index < grids.size(); ++index) {
    // The test on index keeps the first page from being thrown out right after its heading. The
    // sixth pupil, index 5, opens the second page.
    if (index > 0 && index % kGridsPerPrintedPage == 0) {
      job.Text(std::string(1, kFormFeed));
      heading();
    }
    const PupilFactGrid& pupil = grids[index];
    job.Text(pupil.greetName + ", " + pupil.recordName + ": " + KnownText(pupil.grid));
    job.EndLine();
    job.Text(HeadRow());
    job.EndLine();
    for (int a = 1; a <= kLargestAddend; ++a) {
      job.Text(GridRow(pupil.grid, a));
      job.EndLine();
    }
    job.EndLine();
  }
  if (grids.empty()) {
    job.Text("No answers are recorded yet.");
    job.EndLine();
  }
  // The summary starts on a fresh page under its own title, however full the last page of grids
  // is.
  job.Text(std::string(1, kFormFeed));
  job.Text("The facts the fewest pupils know (" + std::string(whose) + ")");
  job.EndLine();
  job.EndLine();
  for (const facts::ClassFact& fact : facts::WeakestFacts(GridsAlone(grids), kWeakestOnPaper)) {
    job.Text("  " + FactText(fact.fact, " + ") + ": known by " + std::to_string(fact.knownBy) +
             " of " + std::to_string(grids.size()) + ", tried by " +
             std::to_string(fact.triedBy));
    job.EndLine();
  }
  job.EndLine();
  job.Text(kFactKey);
  job.EndLine();
  // The rule is worded by hand here, while the standings come ready made from the facts code. If
  // the rule changes there, this sentence must change with it.
  job.Text("Known: right within 3 seconds in each of its last two tries.");
  job.EndLine();
  // Throws out the last page, so that whatever is printed next starts on a new sheet.
  job.Text(std::string(1, kFormFeed));
}

std::string FactGridsCsv(const std::vector<PupilFactGrid>& grids) {
  std::vector<std::string> heading = {"class or last name", "first name", "facts known"};
  // The heading takes its facts from FactAt in index order, and the rows below walk the grid's
  // cells. The two orders must agree, or the words land under the wrong facts.
  for (int i = 0; i < facts::kFacts; ++i) heading.push_back(FactText(facts::FactAt(i), " + "));
  std::string text = csv::Line(heading);
  for (const PupilFactGrid& pupil : grids) {
    std::vector<std::string> row = {csv::Field(pupil.recordName), csv::Field(pupil.greetName),
                                    csv::Field(pupil.grid.Known())};
    for (const FactStanding standing : pupil.grid.cells) {
      // A fact not seen still adds its empty cell; skipping it would shift the later facts of the
      // row to the left.
      row.push_back(csv::Field(FactWord(standing)));
    }
    text += csv::Line(row);
  }
  return text;
}

}  // namespace tutor::hub
