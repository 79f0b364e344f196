// SPDX-License-Identifier: GPL-3.0-or-later
// The program frame: start-up, the main screen, clearing, warm restart and the hand-over back
// to the menu program.
#include <string>

#include "art_tables.h"
#include "lessonlib/lesson.h"
#include "runtime/control.h"

namespace tutor {

namespace {

// Text row 8 is the first row below the title band that clearing may touch.
constexpr int kFirstClearableRow = 8;
// The worksheet programs' main screen keeps rows 1 to 10 for the corner and the title.
constexpr int kWorksheetClearRow = 11;

}  // namespace

Lesson::Lesson(Runtime& runtime, SharedBlock& block, const ProgramVariant& variant)
    : runtime_(runtime), block_(block), variant_(variant) {}

void Lesson::ProgramStart() {
  // A warm restart unwinds to here and goes round again, so restarting never deepens the stack.
  for (;;) {
    try {
      if (RestartFlag == 0) FreshStartSteps();
      SetGlobalSettings();
      MainEntry();
      EndProgram();
    } catch (const LessonRestart&) {
      continue;
    }
  }
}

void Lesson::FreshStartSteps() {
  const StartupRule& startup = variant_.startup;
  runtime_.Randomize(runtime_.Timer());
  if (startup.pupilNames == PupilNames::kTaken) {
    const Pupil pupil = BlockPupil(block_);
    GreetName = pupil.greetName;
    RecordName = pupil.recordName;
    RecordNumber = block_.SharedRecord[1];
  }
  if (startup.commaGlyph == CommaGlyphBuild::kBuilt) BuildCommaGlyph();
  ReadOptionNames();
  ReadStartupTables();
  if (startup.title == TitleBuild::kDuringStartup) {
    BuildTitlePicture();
    BuildProgramTables();
  }
}

void Lesson::SetGlobalSettings() {
  SpaceText = " ";
  if (variant_.startup.tutorSettings == TutorSettings::kSet) {
    ScoreFormat = "####";
    DelaySeconds = 1.5;
    BlankLine = std::string(39, ' ');
  }
}

void Lesson::BuildTitlePicture() {
  const TitleTable& table = variant_.title;
  TitlePicture = MakePicture(table.widthPixels, table.height);
  if (table.words != nullptr) {
    WritePictureWords(TitlePicture, table.firstByte, table.words, table.wordCount);
  }
  titleBuilt_ = true;
}

void Lesson::BuildCommaGlyph() { CommaGlyph = art::CommaGlyph; }

void Lesson::DrawMainScreen() {
  const MainScreenLayout& layout = variant_.mainScreen;
  if (!titleSaid_ && !variant_.saidTitle.empty()) runtime_.Say(variant_.saidTitle);
  titleSaid_ = true;
  switch (layout.style) {
    case MainScreenStyle::kTutor:
      if (!titleBuilt_) BuildTitlePicture();
      runtime_.Clear();
      runtime_.Put(TitlePicture, layout.title.x, layout.title.y, PutAction::kExclusiveOr);
      if (!LessonMode.IsScored()) {
        runtime_.Put(block_.CornerPicture, layout.corner.x, layout.corner.y, PutAction::kReplace);
      }
      return;
    case MainScreenStyle::kWorksheet:
      runtime_.Clear();
      runtime_.Put(block_.CornerPicture, layout.corner.x, layout.corner.y, PutAction::kExclusiveOr);
      runtime_.Put(TitlePicture, layout.title.x, layout.title.y, PutAction::kExclusiveOr);
      ClearFromRow(kWorksheetClearRow);
      return;
  }
}

void Lesson::ClearFromRow(int row) {
  ClearRow = row < kFirstClearableRow ? kFirstClearableRow : row;
  ClearFromPixelRow(8 * ClearRow - 8);
}

void Lesson::ClearFromPixelRow(int y) {
  runtime_.Line(0, y, kScreenWidth - 1, kScreenHeight - 1, 0, LineShape::kFilledBox);
}

void Lesson::RestartLesson() {
  ClearFromRow(8);
  RestartFlag = 1;
  throw LessonRestart{};
}

void Lesson::ReturnToMenu(int row, int column) {
  runtime_.Locate(row, column);
  runtime_.Print("Loading Menu...");
  if (variant_.menuReturn.cursor == CursorAfterLoading::kHome) runtime_.Locate(1, 1);
  runtime_.StartProgram(variant_.menuReturn.program);
}

void Lesson::EndProgram() { runtime_.EndProgram(); }

}  // namespace tutor
