// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared lesson frame: the library variables and the shared routines every lesson program
// uses. A program is a class derived from Lesson; its own routines are its member functions and
// its own state its data members, so a fresh start (a new object) begins with every number 0
// and every string empty.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "lessonlib/fact_grid.h"
#include "lessonlib/lesson_option.h"
#include "lessonlib/pupil.h"
#include "lessonlib/score_store.h"
#include "lessonlib/shared_block.h"
#include "lessonlib/variant.h"
#include "runtime/runtime.h"

namespace tutor {

// Thrown by RestartLesson and caught by ProgramStart's loop: a warm restart without recursion.
struct LessonRestart {};

// A word-wrapped text's lines: a blank row between two, or one under the other.
enum class WrappedLines { kOnEveryOtherRow, kOnEveryRow };

class Lesson {
 public:
  Lesson(Runtime& runtime, SharedBlock& block, const ProgramVariant& variant);
  virtual ~Lesson() = default;
  Lesson(const Lesson&) = delete;
  Lesson& operator=(const Lesson&) = delete;

  // The shared routines take their inputs from the library variables below and leave their
  // results there, as the lessons are written; each says which it reads and which it sets.

  // The program's entry: start-up, then the main entry; leaves only by an exception of
  // runtime/control.h. Reads RestartFlag; a fresh start sets OptionNames, what the program's
  // start-up rule names (GreetName, RecordName, RecordNumber, CommaGlyph, TitlePicture) and its
  // tables; every start sets SpaceText and, for the tutors, ScoreFormat, DelaySeconds and
  // BlankLine.
  void ProgramStart();

  // ---- Program frame ----
  // Reads TitlePicture; the tutors' main screen reads LessonMode and, the first time, sets
  // TitlePicture; the worksheets' main screen sets ClearRow.
  void DrawMainScreen();
  // Sets ClearRow and RestartFlag, then starts the main entry again.
  [[noreturn]] void RestartLesson();
  void ClearFromRow(int row);                           // sets ClearRow; below 8 counts as 8
  void ClearFromPixelRow(int y);                        // no fields
  [[noreturn]] void ReturnToMenu(int row, int column);  // no fields
  [[noreturn]] void EndProgram();                       // no fields
  void BuildTitlePicture();                             // sets TitlePicture
  void BuildCommaGlyph();                               // sets CommaGlyph

  // ---- The tutors' option menu ----
  // Prints the option question, OptionKeys with OptionNames and the choice prompt at the
  // program's menu rows, then reads the choice as ReadMenuChoice does and prints its key. Reads
  // OptionNames; sets what ReadMenuChoice sets.
  void ShowOptionMenu();
  // Asks for the number of problems at the program's count row, with the bell and the same
  // question again until it lies in the bounds of LessonMode's option; returns the number.
  // Reads LessonMode; sets what SaveCursor and ReadNumberField set.
  int AskProblemCount();

  // ---- Keyboard input ----
  void WaitKey();         // sets KeyText
  void ReadYesNo();       // sets KeyText to "y" or "n"; Esc answers "n" where the program says
  void WaitEscOrSpace();  // sets KeyText
  // Reads LessonMode and the range's LowKeyText and HighKeyText or MaxDigitText; sets KeyText
  // and, where the program's rule says so, KeyValue.
  void ReadDigit();
  // Reads and sets what ReadDigit does, by the program's rule for ranges.
  void ReadDigitInRange();
  void ReadMenuChoice();   // reads what ReadDigit reads; sets KeyText, KeyValue, LessonMode
  void SaveCursor();       // sets SavedRow, SavedColumn
  void ReadNumberField();  // reads SavedRow, SavedColumn; sets EntryText, KeyText

  // ---- Screen effects and timing ----
  // Reads TextToShow, WrapWidth, WrapLeftColumn, SingleSpacing, MessageRow, SpaceText; sets
  // MessageColumn and, for a centred text, MessageText, otherwise MessageRow, TextToShow,
  // SingleSpacing, SavedRow and SavedColumn.
  void ShowText();
  void ShowCentred();      // reads MessageText, MessageRow; sets MessageColumn
  void FrameMessage();     // reads MessageText, MessageRow, MessageColumn
  void ShowRestartHint();  // sets MessageRow, MessageText, MessageColumn
  void ClearPraiseRow();   // reads PraiseRow, BlankLine
  void Pause();            // reads DelaySeconds and sets it to 2, where the program's pause uses it
  void HalfPause();        // sets DelaySeconds to 0.5, then pauses as Pause does
  // Reads ScoreFormat and Score, and reads and sets what DrawMainScreen does when the program
  // has it draw the main screen first.
  void DrawScoreScreen();
  void ShowScore();  // reads ScoreFormat, Score
  // Adds 1 to Score; reads ScoreFormat, what ShowPraise reads and, for the praise pairs,
  // LessonMode.
  void RewardRightAnswer();
  // Reads PraiseRow, BlankLine and block_.PraiseWords, or PraiseFirstWords and
  // PraiseSecondWords for the praise pairs.
  void ShowPraise();
  void PlayRightCue();   // no fields
  void PlayWrongCue();   // no fields
  void PlayStepCue();    // no fields
  // Reads LessonMode (the tutors' pause: a cue outside the scored options); sets KeyText to
  // Space or Esc, and ClearRow where the worksheets' pause clears after Esc.
  void ContinuePause();
  // With reading aloud on: waits until the words said so far are over, within a bound (no
  // fields). Every pause ends so.
  void LetWordsFinish();

  // ---- The worksheets' screens (helpers of our own: they take arguments) ----
  // The text word-wrapped from column 4 in 36 columns, from the row on; returns the row it
  // ended on. Sets what ShowText sets.
  int ShowWorksheetText(std::string_view text, int row, WrappedLines lines);
  // The start screen: the main screen, what the program makes from the row on, the printer
  // note three rows below its end, both on every other row, then the continue pause. Sets what
  // DrawMainScreen, ShowText and ContinuePause set: KeyText is Space or Esc.
  void ShowWorksheetStart(std::string_view about, std::string_view printerNote, int aboutRow);

  // ---- Score file ----
  // The pupil these names make: RecordName and GreetName.
  Pupil CurrentPupil() const { return {RecordName, GreetName}; }
  // Where the pupils' results are kept: the store the host gives each program it starts. A
  // program started without a host keeps them in its runtime's data folder.
  void UseScoreStore(score::ScoreStore& store) { scores_ = &store; }
  score::ScoreStore& scores();
  // Reads RecordName, GreetName; sets RecordNumber and block_.ScoreTable; adds the set to the
  // history beside the score file.
  void RecordLessonResult(int lesson, int modeSlot, int problems, int right);
  // Reads RecordName, GreetName; sets RecordNumber and block_.ScoreTable.
  void LoadScoreRecord();
  // Reads RecordName, GreetName, RecordNumber and block_.ScoreTable; writes back only the slots
  // that differ from what the last LoadScoreRecord read; sets RecordNumber to where it wrote.
  void SaveScoreRecord();
  // Our own, not a lesson routine: keeps one timed answer to an addition fact (the digits as
  // typed) through the score store, with the pupil's names, the program and LessonMode. An answer
  // that cannot be kept is said on standard error; the lesson goes on.
  void RecordAnswer(facts::Fact fact, std::string_view typed, int milliseconds);

  // ---- Results ----
  // Reads LessonMode, Score, ProblemsDone, GreetName, and records a scored set (setting what
  // RecordLessonResult sets); sets Percent, ProblemWord, ClearRow, MessageRow, WrapWidth and,
  // for a scored set, ModeSlot and the other ShowText fields; zeroes Score and RestartFlag
  // (ProblemsDone too after a scored set); leaves the pupil's choice in LessonMode, KeyValue and
  // KeyText, and empties block_.SharedName1 for another pupil.
  [[noreturn]] void ShowResults();

  // ---- Big digits ----
  // No fields: the glyphs are block_.DigitGlyphs.
  void RecolourDigit(int x, int y, int colour);
  void DrawBigDigit(int digit, int x, int y, int colour);
  void DrawPlusSign(int x, int y);

  // ---- Library variables (names as the lessons use them), by the routines that own them ----
  // Program frame
  int RestartFlag = 0;
  int ClearRow = 0;
  std::array<std::string, 5> OptionNames;  // slots 1-4
  Picture TitlePicture;
  Picture CommaGlyph;
  // Keyboard input
  std::string KeyText;
  int KeyValue = 0;
  std::string MaxDigitText;
  std::string LowKeyText;
  std::string HighKeyText;
  std::string EntryText;
  int SavedRow = 0;
  int SavedColumn = 0;
  // Screen effects and timing
  std::string TextToShow;
  int WrapWidth = 0;
  int WrapLeftColumn = 0;
  int SingleSpacing = 0;
  std::string SpaceText;
  int MessageRow = 0;
  std::string MessageText;
  int MessageColumn = 0;
  int PraiseRow = 0;
  std::string BlankLine;
  // The praise pairs of RewardStyle::kPraisePairs, slots 1-4.
  std::array<std::string, 5> PraiseFirstWords;
  std::array<std::string, 5> PraiseSecondWords;
  std::string ScoreFormat;
  double DelaySeconds = 0;
  // Score file: the pupil and the pupil's record
  std::string GreetName;
  std::string RecordName;
  int RecordNumber = 0;
  // Results, and the problem set they sum up
  LessonOption LessonMode;
  int Score = 0;
  int ProblemsDone = 0;
  int Percent = 0;
  std::string ProblemWord;
  int ModeSlot = 0;

  Runtime& runtime() { return runtime_; }
  SharedBlock& block() { return block_; }
  const ProgramVariant& variant() const { return variant_; }

 protected:
  // At a fresh start, after the pupil's names and the comma: fills OptionNames and the
  // program's own lists.
  virtual void ReadStartupTables() {}
  // At a fresh start of a program that builds its title during start-up, right after the
  // frame built it: the program's own further tables.
  virtual void BuildProgramTables() {}
  // The program itself, run after the start-up of every fresh start and warm restart; leaves
  // only by an exception.
  virtual void MainEntry() = 0;

  Runtime& runtime_;
  SharedBlock& block_;
  const ProgramVariant& variant_;

 private:
  void FreshStartSteps();
  void ReadOptionNames();  // sets OptionNames from the program's variant
  void SetGlobalSettings();
  bool titleBuilt_ = false;
  // Said once a run: the title, and the restart hint that every answers-only problem shows.
  bool titleSaid_ = false;
  bool restartHintSaid_ = false;
  // What the last LoadScoreRecord read, so SaveScoreRecord knows which slots the lesson changed.
  score::LoadedRecord loadedRecord_;
  score::ScoreStore* scores_ = nullptr;
  std::unique_ptr<score::ScoreStore> ownScores_;  // when no host gave one
};

}  // namespace tutor
