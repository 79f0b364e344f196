// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/progress_reports.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "lessonlib/csv.h"

namespace tutor::hub {

namespace {

constexpr int kPrintedLinesPerPage = 50;  // of pupils, below the heading
constexpr char kFormFeed = 12;

// Screen columns of a pupil's first row, counted from 1.
constexpr size_t kClassColumn = 9;
constexpr size_t kDateColumn = 25;
// Five columns, 36 to 40, remain for the trend word; anything longer is cut at the screen's edge.
constexpr size_t kTrendColumn = 36;
constexpr size_t kScreenWidth = 40;
// Two results fit one row: 2 for the indent, twice 6 + 10 for label and result, and 3 for the gap
// make 37 of the 40 columns.
constexpr size_t kModeLabelWidth = 6;  // "Facts " before a result
constexpr std::string_view kResultIndent = "  ";
constexpr std::string_view kResultGap = "   ";

// Printed columns: names, last set, then a result under each mode, as many modes a line as
// the paper's width holds; the modes beyond go on to a further line of the pupil's, a band.
constexpr int kPrintedClassColumn = 9;
constexpr int kPrintedDateColumn = 25;
constexpr int kPrintedFirstModeColumn = 36;
constexpr int kPrintedWidth = 80;
constexpr int kPrintedCellWidth = 10;  // "12 of 20 T"


// Tests the form and not the calendar, so 2024-13-45 passes. The length is tested first because
// the fixed positions read after it need ten characters.
bool IsIsoDate(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  return true;
}

// A mode's name on two printed lines, split at its last blank: "Do it" over "yourself".
constexpr std::pair<std::string_view, std::string_view> HeadingLines(std::string_view name) {
  const size_t blank = name.rfind(' ');
  // A name of one word stands on the upper line and leaves the lower one empty.
  if (blank == std::string_view::npos) return {name, ""};
  return {name.substr(0, blank), name.substr(blank + 1)};
}

// Worked out once at compile time and used by both the heading and the pupils' lines, which is
// what keeps the results under their headings.
struct PrintedPlace {
  int band = 0;              // the pupil's printed line, from 0
  int column = 0;            // counted from 1
  bool headsLesson = false;  // the lesson's title stands above it
};

// Each mode a column at least a cell wide and a blank wider than its heading; a lesson's title
// over its first mode in a band, clear of the title before it.
constexpr std::array<PrintedPlace, kScoredModeCount> kPrintedPlaces = [] {
  std::array<PrintedPlace, kScoredModeCount> places{};
  int band = 0;
  int column = kPrintedFirstModeColumn;
  int titleEnd = 0;
  for (size_t m = 0; m < kScoredModes.size(); ++m) {
    const ScoredMode& mode = kScoredModes[m];
    const auto [top, bottom] = HeadingLines(mode.modeName);
    const int heading = static_cast<int>(std::max(top.size(), bottom.size()));
    const bool newLesson = m == 0 || mode.lessonTitle != kScoredModes[m - 1].lessonTitle;
    // The new title must leave a blank after the one before: if that ended in column 50, this
    // lesson starts in column 52 or later.
    if (newLesson) column = std::max(column, titleEnd + 2);
    int width = std::max(kPrintedCellWidth, heading);
    if (newLesson) width = std::max(width, static_cast<int>(mode.lessonTitle.size()));
    // Column and width give the last column used. A width of 10 at column 71 ends in column 80 and
    // still fits; at column 72 it moves to the next band, which starts again at the first mode
    // column with no title to keep clear of.
    if (column + width - 1 > kPrintedWidth) {
      ++band;
      column = kPrintedFirstModeColumn;
      titleEnd = 0;
    }
    // A lesson that runs on into a new band gets its title again there. The column test finds a
    // band's first mode, as each later one stands at least 11 columns further right.
    const bool headsLesson = newLesson || column == kPrintedFirstModeColumn;
    places[m] = {band, column, headsLesson};
    if (headsLesson) titleEnd = column + static_cast<int>(mode.lessonTitle.size()) - 1;
    // With headings of up to ten characters the modes stand at columns 36, 47, 58 and 69, so four
    // fit a band. A heading of 12 moves the next mode on by 13.
    column += std::max(kPrintedCellWidth + 1, heading + 1);
  }
  return places;
}();
// Bands only grow along the modes, so the last mode has the highest. Without modes there is no
// last place to read, and a pupil still takes one line for the names.
constexpr int kPrintedBands = kScoredModeCount == 0 ? 1 : kPrintedPlaces.back().band + 1;
// Rounded down so that a pupil's bands stay together on one page: three bands give 16 pupils and
// 48 lines, not a seventeenth pupil split over two pages.
constexpr int kPrintedPupilsPerPage = kPrintedLinesPerPage / kPrintedBands;

void PrintHeading(PrintJob& job, std::string_view whose, std::string_view isoDate) {
  job.Text("Class progress: " + std::string(whose) + ", " + std::string(isoDate));
  job.EndLine();
  job.EndLine();
  // Each band takes three lines, one for lesson titles and two for mode names, in the order in
  // which a pupil's own bands follow below. The captions for names and date belong to band 0
  // alone, as only a pupil's first line carries them.
  for (int band = 0; band < kPrintedBands; ++band) {
    for (size_t m = 0; m < kScoredModes.size(); ++m) {
      if (kPrintedPlaces[m].band != band || !kPrintedPlaces[m].headsLesson) continue;
      job.TabTo(kPrintedPlaces[m].column);
      job.Text(kScoredModes[m].lessonTitle);
    }
    job.EndLine();
    for (int line = 0; line < 2; ++line) {
      if (band == 0) {
        job.Text(line == 0 ? "First" : "name");
        job.TabTo(kPrintedClassColumn);
        job.Text(line == 0 ? "Class or" : "last name");
        job.TabTo(kPrintedDateColumn);
        job.Text(line == 0 ? "Last" : "set");
      }
      for (size_t m = 0; m < kScoredModes.size(); ++m) {
        if (kPrintedPlaces[m].band != band) continue;
        const auto [top, bottom] = HeadingLines(kScoredModes[m].modeName);
        job.TabTo(kPrintedPlaces[m].column);
        job.Text(line == 0 ? top : bottom);
      }
      job.EndLine();
    }
  }
  job.EndLine();
}

// The comma between title and mode is part of the text, so the result has to go through csv::Field
// before it joins a line.
std::string ModeColumn(const ScoredMode& mode, std::string_view what) {
  return std::string(mode.lessonTitle) + ", " + std::string(mode.modeName) + ": " +
         std::string(what);
}

}  // namespace

// The text is first lengthened if it is short and then cut if it is long, so the result has
// exactly the given width. The screen rows count on this for their columns to line up.
std::string PaddedTo(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text.substr(0, width);
}

// The screen font draws codes 32 to 126; anything else in a name shows as "?".
std::string Displayable(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  }
  return shown;
}

// With 7 pupils a page, 15 pupils give 14 as the last start and 14 pupils give 7. An empty list
// gives 0. A start inside the list is kept as it is, not moved to the beginning of its page.
int ClampFirstPupil(int first, int pupilCount) {
  // The last page starts at a whole page, as Page Down and the page number count them.
  const int last = std::max(0, (pupilCount - 1) / kPupilsPerScreenPage * kPupilsPerScreenPage);
  return std::clamp(first, 0, last);
}

std::string ResultCell(const SlotResult& slot) {
  // The reading is tested as well as the status, so a damaged slot goes on to the line below and
  // shows its mark instead of passing for one not tried.
  if (slot.reading == SlotReading::kClean && slot.status == score::SlotStatus::kNotTried) {
    return PaddedTo(" -", 10);
  }
  char text[32];
  // Right is set flush right and problems flush left, each two wide, so with numbers up to 99 the
  // mark stands in the tenth place: " 4 of 5  M".
  std::snprintf(text, sizeof text, "%2d of %-2d %c", slot.right, slot.problems,
                StandingOf(slot).mark);
  return PaddedTo(text, 10);
}

std::string LastSetText(const PupilProgress& pupil) {
  if (pupil.lastSetDate.empty()) return "-";
  return IsIsoDate(pupil.lastSetDate) ? pupil.lastSetDate : "?";
}

std::vector<std::string> ScreenPageRows(const std::vector<PupilProgress>& pupils, int first) {
  std::vector<std::string> rows;
  // A start past the end gives no rows, and one below 0 shortens the page, because the end is
  // counted from the start as given. ClampFirstPupil avoids both.
  const int end = std::min(static_cast<int>(pupils.size()), first + kPupilsPerScreenPage);
  for (int index = std::max(0, first); index < end; ++index) {
    const PupilProgress& pupil = pupils[static_cast<size_t>(index)];
    std::string names = PaddedTo(Displayable(pupil.greetName), kClassColumn - 1) +
                        PaddedTo(Displayable(pupil.recordName), kDateColumn - kClassColumn) +
                        PaddedTo(LastSetText(pupil), kTrendColumn - kDateColumn) +
                        std::string(TrendWord(pupil.trend));
    rows.push_back(PaddedTo(names, kScreenWidth));
    // With an odd number of modes the last row holds only a left half. The rows made here must
    // agree with kRowsPerPupil, from which the number of pupils on a page is worked out.
    for (size_t m = 0; m < kScoredModes.size(); m += 2) {
      std::string results(kResultIndent);
      for (size_t half = m; half < std::min(m + 2, kScoredModes.size()); ++half) {
        const ScoredMode& mode = kScoredModes[half];
        if (half != m) results += kResultGap;
        results += PaddedTo(std::string(mode.shortName), kModeLabelWidth) +
                   ResultCell(pupil.Slot(mode.lesson, mode.modeSlot));
      }
      rows.push_back(PaddedTo(results, kScreenWidth));
    }
  }
  return rows;
}

void PrintClassProgress(PrintJob& job, const std::vector<PupilProgress>& pupils,
                        std::string_view whose, std::string_view isoDate) {
  PrintHeading(job, whose, isoDate);
  for (size_t index = 0; index < pupils.size(); ++index) {
    if (index > 0 && index % kPrintedPupilsPerPage == 0) {
      job.Text(std::string(1, kFormFeed));
      PrintHeading(job, whose, isoDate);
    }
    const PupilProgress& pupil = pupils[index];
    // Names go to the printer as stored, without the cutting and the "?" of the screen.
    job.Text(pupil.greetName);
    job.TabTo(kPrintedClassColumn);
    job.Text(pupil.recordName);
    job.TabTo(kPrintedDateColumn);
    job.Text(LastSetText(pupil));
    for (size_t m = 0; m < kScoredModes.size(); ++m) {
      // A change of band ends the line before the next mode is placed. With the EndLine after the
      // loop, a pupil takes kPrintedBands lines, the figure the page break above relies on.
      if (m > 0 && kPrintedPlaces[m].band != kPrintedPlaces[m - 1].band) job.EndLine();
      job.TabTo(kPrintedPlaces[m].column);
      const ScoredMode& mode = kScoredModes[m];
      std::string cell = ResultCell(pupil.Slot(mode.lesson, mode.modeSlot));
      // TabTo finds the next column, so the padding is not needed on paper. The cell holds at
      // least a dash or a mark, so something is left to print.
      cell.erase(cell.find_last_not_of(' ') + 1);
      job.Text(cell);
    }
    job.EndLine();
  }
  if (pupils.empty()) {
    job.Text("No results are recorded yet.");
    job.EndLine();
  }
  job.EndLine();
  job.Text(kStandingKey);
  job.EndLine();
  job.Text("\"4 of 5\": 4 right of 5 problems in the pupil's last set of that mode.");
  job.EndLine();
  // The standing itself is read from the slot, and this sentence only explains it, so the two must
  // be changed together. 4 of 5 is just 80 %, the smallest set that counts.
  job.Text("Mastered: at least 80 % right of 5 problems or more.");
  job.EndLine();
  job.Text(std::string(1, kFormFeed));
}

std::string ClassProgressCsv(const std::vector<PupilProgress>& pupils) {
  std::vector<std::string> heading = {"class or last name", "first name", "last set"};
  for (const ScoredMode& mode : kScoredModes) {
    // Three columns a mode, in the order in which the rows below add their cells; a change to one
    // list needs the same change in the other.
    for (std::string_view what : {"problems", "right", "standing"}) {
      heading.push_back(csv::Field(ModeColumn(mode, what)));
    }
  }
  std::string text = csv::Line(heading);
  for (const PupilProgress& pupil : pupils) {
    // The date goes out as the history holds it, not through LastSetText, so a pupil without a set
    // gets an empty cell instead of "-".
    std::vector<std::string> row = {csv::Field(pupil.recordName), csv::Field(pupil.greetName),
                                    csv::Field(pupil.lastSetDate)};
    for (const ScoredMode& mode : kScoredModes) {
      const SlotResult& slot = pupil.Slot(mode.lesson, mode.modeSlot);
      // The numbers are written whatever the slot's standing; the word in the third cell tells a
      // damaged or untried slot from a real result.
      row.push_back(csv::Field(slot.problems));
      row.push_back(csv::Field(slot.right));
      row.push_back(csv::Field(StandingOf(slot).word));
    }
    text += csv::Line(row);
  }
  return text;
}

}  // namespace tutor::hub
