// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/progress_reports.h"

#include <algorithm>
#include <cstdio>

#include "lessonlib/csv.h"

namespace tutor::hub {

namespace {

constexpr int kPupilsPerPrintedPage = 50;
constexpr int kSlotColumns = 9;  // "12/20 M" and its gap on the screen
constexpr int kTrendColumn = 33;
constexpr char kFormFeed = 12;

std::string SlotText(const SlotResult& slot) {
  if (slot.reading == SlotReading::kClean && slot.status == score::SlotStatus::kNotTried) {
    return "  -    ";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%2d/%-2d %c", slot.problems, slot.right, StandingMark(slot));
  return text;
}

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

void PrintHeading(PrintJob& job, std::string_view isoDate) {
  job.Text("Class progress, " + std::string(isoDate));
  job.EndLine();
  job.EndLine();
  job.Text("First   Class or last name");
  job.TabTo(25);
  job.Text("Addition facts");
  job.TabTo(49);
  job.Text("Column addition");
  job.EndLine();
  job.TabTo(25);
  for (const ScoredMode& mode : kScoredModes) {
    job.Text(PaddedTo(std::string(mode.modeName).substr(0, 11), 12));
  }
  job.Text("Trend");
  job.EndLine();
  job.EndLine();
}

}  // namespace

int ClampFirstPupil(int first, int pupilCount) {
  // The last page starts at a whole page, as Page Down and the page number count them.
  const int last = std::max(0, (pupilCount - 1) / kPupilsPerScreenPage * kPupilsPerScreenPage);
  return std::clamp(first, 0, last);
}

std::vector<std::string> ScreenPageRows(const std::vector<PupilProgress>& pupils, int first) {
  std::vector<std::string> rows;
  const int end = std::min(static_cast<int>(pupils.size()), first + kPupilsPerScreenPage);
  for (int index = std::max(0, first); index < end; ++index) {
    const PupilProgress& pupil = pupils[static_cast<size_t>(index)];
    std::string names = PaddedTo(Displayable(pupil.greetName), 8) + Displayable(pupil.recordName);
    names = PaddedTo(names, kTrendColumn - 1) + std::string(TrendWord(pupil.trend));
    rows.push_back(PaddedTo(names, 39));
    std::string results = "   ";
    for (const ScoredMode& mode : kScoredModes) {
      results += PaddedTo(SlotText(pupil.Slot(mode.lesson, mode.modeSlot)), kSlotColumns);
    }
    rows.push_back(PaddedTo(results, 39));
  }
  return rows;
}

void PrintClassProgress(PrintJob& job, const std::vector<PupilProgress>& pupils,
                        std::string_view isoDate) {
  PrintHeading(job, isoDate);
  for (size_t index = 0; index < pupils.size(); ++index) {
    if (index > 0 && index % kPupilsPerPrintedPage == 0) {
      job.Text(std::string(1, kFormFeed));
      PrintHeading(job, isoDate);
    }
    const PupilProgress& pupil = pupils[index];
    job.Text(pupil.greetName);
    job.TabTo(9);
    job.Text(pupil.recordName);
    job.TabTo(25);
    for (const ScoredMode& mode : kScoredModes) {
      job.Text(PaddedTo(SlotText(pupil.Slot(mode.lesson, mode.modeSlot)), 12));
    }
    job.Text(TrendWord(pupil.trend));
    job.EndLine();
  }
  job.EndLine();
  job.Text("M mastered (80 % right of 5 or more)   T tried   - not tried   ? damaged");
  job.EndLine();
  job.Text(std::string(1, kFormFeed));
}

std::string ClassProgressCsv(const std::vector<PupilProgress>& pupils) {
  std::vector<std::string> heading = {"class or last name", "first name"};
  for (int lesson = 1; lesson <= score::kLessons; ++lesson) {
    for (int modeSlot = 1; modeSlot <= score::kModeSlots; ++modeSlot) {
      std::string slot = "lesson " + std::to_string(lesson) + " mode " + std::to_string(modeSlot);
      for (const ScoredMode& mode : kScoredModes) {
        if (mode.lesson == lesson && mode.modeSlot == modeSlot) {
          slot = std::string(mode.lessonTitle) + ": " + std::string(mode.modeName);
        }
      }
      heading.push_back(csv::Field(slot + " problems"));
      heading.push_back(csv::Field(slot + " right"));
    }
  }
  for (const ScoredMode& mode : kScoredModes) {
    heading.push_back(csv::Field(std::string(mode.lessonTitle) + ": " + std::string(mode.modeName) +
                                 " standing"));
  }
  std::string text = csv::Line(heading);
  for (const PupilProgress& pupil : pupils) {
    std::vector<std::string> row = {csv::Field(pupil.recordName), csv::Field(pupil.greetName)};
    for (const SlotResult& slot : pupil.slots) {
      row.push_back(csv::Field(slot.problems));
      row.push_back(csv::Field(slot.right));
    }
    for (const ScoredMode& mode : kScoredModes) {
      row.push_back(csv::Field(StandingWord(pupil.Slot(mode.lesson, mode.modeSlot))));
    }
    text += csv::Line(row);
  }
  return text;
}

}  // namespace tutor::hub
