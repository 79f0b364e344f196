#pragma once
// The shared lesson frame: the library variables and the shared routines every lesson program
// uses. A program is a class derived from Lesson; its own routines are its member functions and
// its own state its data members, so a fresh start (a new object) begins with every number 0
// and every string empty.
#include <array>
#include <string>

#include "lessonlib/shared_block.h"
#include "lessonlib/variant.h"
#include "runtime/runtime.h"

namespace tutor {

// Thrown by RestartLesson and caught by ProgramStart's loop: a warm restart without recursion.
struct LessonRestart {};

class Lesson {
 public:
  Lesson(Runtime& runtime, SharedBlock& block, const ProgramVariant& variant);
  virtual ~Lesson() = default;
  Lesson(const Lesson&) = delete;
  Lesson& operator=(const Lesson&) = delete;

  // The program's entry: start-up, then the main entry; leaves only by an exception of
  // runtime/control.h.
  void ProgramStart();

  // ---- Program frame ----
  void DrawMainScreen();
  [[noreturn]] void RestartLesson();
  void ClearFromRow(int row);      // also sets ClearRow; a row below 8 counts as 8
  void ClearFromPixelRow(int y);
  [[noreturn]] void ReturnToMenu(int row, int column);
  [[noreturn]] void EndProgram();
  void BuildTitlePicture();
  void BuildCommaGlyph();

  // ---- Keyboard input ----
  void WaitKey();
  void ReadYesNo();
  void WaitEscOrSpace();
  void ReadDigit();
  void ReadDigitInRange();
  void ReadMenuChoice();
  void SaveCursor();
  void ReadNumberField();

  // ---- Screen effects and timing ----
  void ShowText();
  void ShowCentred();
  void FrameMessage();
  void ShowRestartHint();
  void ClearPraiseRow();
  void Pause();
  void HalfPause();
  void DrawScoreScreen();
  void ShowScore();
  void RewardRightAnswer();
  void ShowPraise();
  void PlayRightCue();
  void PlayWrongCue();
  void PlayStepCue();
  void ContinuePause();

  // ---- Score file ----
  void RecordLessonResult(int lesson, int modeSlot, int problems, int right);
  void LoadScoreRecord();
  void SaveScoreRecord();

  // ---- Results ----
  [[noreturn]] void ShowResults();

  // ---- Big digits ----
  void RecolourDigit(int x, int y, int colour);
  void DrawBigDigit(int digit, int x, int y, int colour);
  void DrawPlusSign(int x, int y);

  // ---- Library variables (names as the lessons use them) ----
  // Program frame
  int RestartFlag = 0;
  std::string GreetName;
  std::string RecordName;
  int RecordNumber = 0;
  std::string ScoreFormat;
  double DelaySeconds = 0;
  std::string SpaceText;
  std::string BlankLine;
  int LessonMode = 0;
  int Score = 0;
  int ProblemsDone = 0;
  int ClearRow = 0;
  std::array<std::string, 5> OptionNames;  // slots 1-4
  Picture TitlePicture;
  Picture CommaGlyph;
  // factdrill's praise pairs, slots 1-4
  std::array<std::string, 5> PraiseFirstWords;
  std::array<std::string, 5> PraiseSecondWords;
  // Keyboard input
  std::string KeyText;
  int KeyValue = 0;
  std::string MaxDigitText;
  std::string LowKeyText;
  std::string HighKeyText;
  std::string EntryText;
  int SavedRow = 0;
  int SavedColumn = 0;
  // Screen effects
  std::string TextToShow;
  int WrapWidth = 0;
  int WrapLeftColumn = 0;
  int SingleSpacing = 0;
  int MessageRow = 0;
  std::string MessageText;
  int MessageColumn = 0;
  int PraiseRow = 0;
  // Results
  int Percent = 0;
  std::string ProblemWord;
  int ModeSlot = 0;

  Runtime& runtime() { return runtime_; }
  SharedBlock& block() { return block_; }
  const ProgramVariant& variant() const { return variant_; }

 protected:
  // Start-up step 5: OptionNames and the program's further tables.
  virtual void ReadStartupTables() {}
  // Start-up step 6 for the printers: the program's own tables (the title is built by the
  // frame).
  virtual void BuildProgramTables() {}
  // Start-up step 8: the program's main entry; leaves by an exception.
  virtual void MainEntry() = 0;

  Runtime& runtime_;
  SharedBlock& block_;
  const ProgramVariant& variant_;

 private:
  void FreshStartSteps();
  void SetGlobalSettings();
  bool titleBuilt_ = false;
  // The score digits as the last load read them, so the write-back knows which slots changed.
  std::string loadedScoreDigits_;
};

}  // namespace tutor
