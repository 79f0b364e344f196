// tutorhub: asks who the pupil is, offers the four lessons and starts the chosen one with the
// shared block; the lessons come back here when the pupil is done.
#include <string>

#include "lessonlib/keys.h"
#include "tutorhub/name_field.h"
#include "tutorhub/tutorhub.h"
#include "tutorhub/tutorhub_texts.h"

namespace tutor {

// tutorhub writes its heading as text, so its title picture holds nothing; as the menu program
// it may use any shared routine, in the tutors' ways with the general key range.
const ProgramVariant kTutorhubVariant{
    .name = "tutorhub",
    .lessonNumber = 0,
    .title = TitleTable{0, 0, 0, 0, nullptr},
    .routines =
        RoutineVariant{
            .routines = kEveryRoutine,
            .readDigit = kSilentDigits,
            .readDigitInRange = {KeyRange::kLowToHigh, OtherKey::kIgnore, EscKey::kIgnored,
                                 KeyValueRule::kSet},
            .pause = PauseLength::kDelaySeconds,
            .reward = RewardStyle::kPraisePairs,
            .scoreScreen = ScoreScreenStart::kCallerDrewMainScreen,
            .continuePause = {ContinueStyle::kTutor, 26, 171},
        },
    .startup = {PupilNames::kNotTaken, CommaGlyphBuild::kNotBuilt, TitleBuild::kAtFirstMainScreen,
                TutorSettings::kSet},
    .mainScreen = {MainScreenStyle::kTutor, {30, 20}, {260, 0}},
    .menuReturn = {"tutorhub", CursorAfterLoading::kStays},
};

namespace hub {
namespace {

constexpr int kBorderColour = 1;
constexpr int kAccentColour = 2;
constexpr int kHeadingRight = 255;  // the corner picture takes the band's right end
constexpr int kHeadingColumns = 32;

constexpr int kFirstNameRow = 11;
constexpr int kSecondNameRow = 19;
constexpr int kFieldColumn = 11;
constexpr int kHintRow = 24;

constexpr int kGreetingRow = 9;
constexpr int kMenuFirstRow = 11;
constexpr int kOtherChoicesRow = 19;
constexpr int kChoicePromptRow = 23;
constexpr int kMenuColumn = 7;
// The lessons' side picture stands right of the menu.
constexpr int kSidePictureX = 246;
constexpr int kSidePictureY = 76;

int CentredColumn(std::string_view text, int columns) {
  return 1 + (columns - static_cast<int>(text.size())) / 2;
}

}  // namespace

class Tutorhub : public Lesson {
 public:
  Tutorhub(Runtime& runtime, SharedBlock& block) : Lesson(runtime, block, kTutorhubVariant) {}

 protected:
  void MainEntry() override {
    bool returning = !block_.SharedName1[1].empty();
    for (;;) {
      if (block_.SharedName1[1].empty()) {
        AskPupilNames();
        returning = false;
      }
      const char choice = ReadLessonChoice(returning);
      if (choice == kStopKey) {
        SayGoodbye();
        EndProgram();
      }
      if (choice == kNewPupilKey) {
        ForgetPupil();
        continue;
      }
      StartLesson(kLessons[static_cast<size_t>(choice - '1')]);
    }
  }

 private:
  void DrawScreen() {
    DrawMainScreen();  // clears and puts the corner picture
    runtime_.Line(2, 2, kHeadingRight, 53, kBorderColour, LineShape::kBoxOutline);
    runtime_.Line(5, 5, kHeadingRight - 3, 50, kAccentColour, LineShape::kBoxOutline);
    runtime_.Locate(3, CentredColumn(kHeading, kHeadingColumns));
    runtime_.Print(kHeading);
    runtime_.Locate(5, CentredColumn(kSubheading, kHeadingColumns));
    runtime_.Print(kSubheading);
    runtime_.Line(0, 196, 319, 199, kAccentColour, LineShape::kFilledBox);
  }

  void PrintAt(int row, int column, std::string_view text) {
    runtime_.Locate(row, column);
    runtime_.Print(text);
  }

  void ShowHint(std::string_view text) {
    PrintAt(kHintRow, 1, std::string(kTextColumns - 1, ' '));
    PrintAt(kHintRow, 3, text);
  }

  void AskPupilNames() {
    std::string first, second;
    for (;;) {
      ReadFirstName(first);
      // Esc in the second field goes back to the first name.
      if (ReadSecondName(first, second) == FieldEnd::kEntered) break;
    }
    // Without a code the first name is the record's second key too.
    block_.SharedName1[1] = first;
    block_.SharedName2[1] = second.empty() ? first : second;
    block_.SharedRecord[1] = 0;
  }

  // Leaves first holding a name that is not empty; Esc leaves the program.
  void ReadFirstName(std::string& first) {
    DrawScreen();
    PrintAt(9, 3, kAskFirstName);
    PrintAt(kFirstNameRow, 5, kFirstNameLabel);
    PrintAt(13, 5, kFirstNameHint);
    ShowHint(kEditingHint);
    for (;;) {
      if (ReadNameField(runtime_, {kFirstNameRow, kFieldColumn, kFirstNameLength}, first) ==
          FieldEnd::kEscaped) {
        SayGoodbye();
        EndProgram();
      }
      first = TrimBlanks(first);
      if (!first.empty()) return;
      runtime_.Beep();
      ShowHint(kNameNeeded);
    }
  }

  FieldEnd ReadSecondName(const std::string& first, std::string& second) {
    DrawScreen();
    PrintAt(9, 3, kAskFirstName);
    PrintAt(kFirstNameRow, 5, kFirstNameLabel);
    DrawNameField(runtime_, {kFirstNameRow, kFieldColumn, kFirstNameLength}, first, CursorMark::kHidden);
    for (size_t i = 0; i < kAskSecondName.size(); ++i) {
      PrintAt(14 + static_cast<int>(i), 3, kAskSecondName[i]);
    }
    PrintAt(kSecondNameRow, 5, kSecondNameLabel);
    PrintAt(21, 5, kSecondNameHint);
    ShowHint(kEditingHint);
    const FieldEnd end =
        ReadNameField(runtime_, {kSecondNameRow, kFieldColumn, kSecondNameLength}, second);
    second = TrimBlanks(second);
    return end;
  }

  char ReadLessonChoice(bool returning) {
    DrawScreen();
    const std::string_view greeting = returning ? kGreetingAgain : kGreeting;
    PrintAt(kGreetingRow, 3, std::string(greeting) + block_.SharedName1[1] + "!" + std::string(kAskLesson));
    // Every choice stands on a row of its own with a blank row between, so a child's eye finds
    // each line on its own.
    for (size_t i = 0; i < kLessons.size(); ++i) {
      PrintAt(kMenuFirstRow + 2 * static_cast<int>(i), kMenuColumn,
              std::to_string(i + 1) + ". " + std::string(kLessons[i].title));
    }
    PrintAt(kOtherChoicesRow, kMenuColumn, std::string(1, kNewPupilKey) + ". " + std::string(kNewPupilChoice));
    PrintAt(kOtherChoicesRow + 2, kMenuColumn, std::string(1, kStopKey) + ". " + std::string(kStopChoice));
    runtime_.Line(8 * (kMenuColumn - 2), 8 * (kMenuFirstRow - 1) - 4, 8 * (kMenuColumn + 22),
                  8 * (kOtherChoicesRow + 2) + 3, kBorderColour, LineShape::kBoxOutline);
    runtime_.Put(block_.LessonPicture, kSidePictureX, kSidePictureY, PutAction::kReplace);
    PrintAt(kChoicePromptRow, 3, kChoicePrompt);
    for (;;) {
      const std::string key = runtime_.Inkey();
      if (key == keys::kEsc) return kStopKey;
      if (key.size() == 1 && key[0] >= '1' && key[0] <= kStopKey) {
        runtime_.Print(key);
        return key[0];
      }
    }
  }

  void StartLesson(const LessonEntry& lesson) {
    PrintAt(kHintRow, 3, std::string(kStarting) + std::string(lesson.title) + "...");
    runtime_.StartProgram(lesson.program);
  }

  void ForgetPupil() {
    block_.SharedName1[1].clear();
    block_.SharedName2[1].clear();
    block_.SharedRecord[1] = 0;
  }

  void SayGoodbye() {
    ShowHint(kGoodbye);
    runtime_.ShowFrame();
  }
};

}  // namespace hub

std::unique_ptr<Lesson> MakeTutorhub(Runtime& runtime, SharedBlock& block) {
  return std::make_unique<hub::Tutorhub>(runtime, block);
}

}  // namespace tutor
