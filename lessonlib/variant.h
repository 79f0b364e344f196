// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What sets one program's use of the shared library apart: a constant description of each
// program, handed to the library, never a run-time option. The library reads these fields and
// switches on no program.
#include <cstdint>
#include <span>
#include <string_view>

#include "lessonlib/routine_variants.h"

namespace tutor {

// A title's constant table: wordCount words written into the picture's byte stream from
// firstByte on, low byte first, into a picture of widthPixels x height.
struct TitleTable {
  int widthPixels;
  int height;
  int firstByte;
  int wordCount;
  const int16_t* words;
};

// What a fresh start does besides seeding the random numbers and reading the start-up tables.
enum class PupilNames { kTaken, kNotTaken };       // GreetName, RecordName, RecordNumber
enum class CommaGlyphBuild { kBuilt, kNotBuilt };  // CommaGlyph
enum class TitleBuild { kAtFirstMainScreen, kDuringStartup };
enum class TutorSettings { kSet, kNotSet };  // ScoreFormat, DelaySeconds, BlankLine

struct StartupRule {
  PupilNames pupilNames;
  CommaGlyphBuild commaGlyph;
  TitleBuild title;
  TutorSettings tutorSettings;
};

struct PicturePlace {
  int x;
  int y;
};

enum class MainScreenStyle {
  kTutor,      // title by exclusive-or; corner picture replaced in while LessonMode is below 3
  kWorksheet,  // corner picture, then title, both by exclusive-or; cleared from text row 11
};
struct MainScreenLayout {
  MainScreenStyle style;
  PicturePlace title;
  PicturePlace corner;
};

enum class CursorAfterLoading { kStays, kHome };
struct MenuReturn {
  const char* program;  // the menu program started by ReturnToMenu
  CursorAfterLoading cursor;
};

// Where a tutor's option menu and problem count stand: text rows of the 40 x 25 grid.
struct OptionMenuLayout {
  int promptRow;       // "Which option do you want:"
  int firstOptionRow;  // the four options, one a row
  int choiceRow;       // "Your choice? (1-4) "
  int countRow;        // "How many problems? (3-20) "
};

struct ProgramVariant {
  const char* name;  // the program's name as the host starts it
  int lessonNumber;  // slot in the score record; 0 for a program that records nothing
  TitleTable title;
  RoutineVariant routines;
  StartupRule startup;
  MainScreenLayout mainScreen;
  MenuReturn menuReturn;
  std::span<const std::string_view> optionNames;  // OptionNames in menu order; none when empty
  OptionMenuLayout optionMenu;                    // for a program with Routine::kOptionMenu
  // The title picture's words, said when the main screen is first drawn; none when empty.
  std::string_view saidTitle;
};

// The variant of a routine the program has; throws std::logic_error naming the routine and the
// program when the routine is not part of it (a fault of the calling code, not of the pupil).
const RoutineVariant& RequireRoutine(const ProgramVariant& program, Routine routine);

}  // namespace tutor
