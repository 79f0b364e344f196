#pragma once
// What tutorhub says and offers: its screens' texts, the lessons it starts, and the lengths the
// score record keeps of the pupil's two names.
#include <array>
#include <string_view>

#include "lessonlib/score_record.h"

namespace tutor::hub {

struct LessonEntry {
  std::string_view title;    // as the pupil reads it in the menu
  std::string_view program;  // as the host starts it
};

inline constexpr std::array<LessonEntry, 4> kLessons = {{
    {"Column addition", "colsum"},
    {"Addition facts", "factdrill"},
    {"Facts worksheets", "factsheet"},
    {"Addition worksheets", "sumsheet"},
}};

// The pupil types no more of each name than the score record keeps of it.
inline constexpr int kFirstNameLength = score::kGreetNameWidth;
inline constexpr int kSecondNameLength = score::kRecordNameWidth;

inline constexpr std::string_view kHeading = "ARITHMETIC LESSONS";
inline constexpr std::string_view kSubheading = "Let's practise adding!";

inline constexpr std::string_view kAskFirstName = "Hello! What is your first name?";
inline constexpr std::string_view kFirstNameLabel = "Name: ";
inline constexpr std::string_view kFirstNameHint = "Type it, then press Enter.";
inline constexpr std::string_view kNameNeeded = "Please type your name first.";
inline constexpr std::array<std::string_view, 3> kAskSecondName = {
    "Now type your class code or last",
    "name. It keeps your scores apart",
    "from anyone with the same name.",
};
inline constexpr std::string_view kSecondNameLabel = "Code: ";
inline constexpr std::string_view kSecondNameHint = "No code? Just press Enter.";
inline constexpr std::string_view kEditingHint = "Backspace rubs out a letter.";

inline constexpr std::string_view kGreeting = "Hello, ";
inline constexpr std::string_view kGreetingAgain = "Welcome back, ";
inline constexpr std::string_view kAskLesson = " Pick a lesson:";
inline constexpr std::string_view kNewPupilChoice = "Someone else's turn";
inline constexpr std::string_view kStopChoice = "Stop for today";
inline constexpr std::string_view kChoicePrompt = "Press a number key (1-6): ";
inline constexpr std::string_view kStarting = "Starting ";
inline constexpr std::string_view kGoodbye = "Goodbye! See you next time.";

// Menu keys besides the lessons' 1 to 4.
inline constexpr char kNewPupilKey = '5';
inline constexpr char kStopKey = '6';

}  // namespace tutor::hub
