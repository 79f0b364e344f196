// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What tutorhub says and offers: its screens' texts, the lessons it starts, and the lengths the
// score record keeps of the pupil's two names. The words are for a child who is just learning
// to read: short, common, and one thing at a time.
#include <array>
#include <cstddef>
#include <string_view>

#include "lessonlib/score_record.h"
#include "program_list.h"  // generated from the program list

namespace tutor::hub {

struct LessonEntry {
  std::string_view title;    // as the pupil reads it in the menu
  std::string_view program;  // as the host starts it
};

// The lessons' titles in the menu, in the order of the program list's lessons.
inline constexpr std::array kLessonTitles = {
    std::string_view("Big sums"),
    std::string_view("Count and add"),
    std::string_view("Print number facts"),
    std::string_view("Print big sums"),
    std::string_view("Practise my facts"),
};
static_assert(kLessonTitles.size() == kLessonPrograms.size(),
              "every lesson of the program list has its title in the menu");

inline constexpr std::array<LessonEntry, kLessonPrograms.size()> kLessons = [] {
  std::array<LessonEntry, kLessonPrograms.size()> lessons{};
  for (size_t i = 0; i < lessons.size(); ++i) lessons[i] = {kLessonTitles[i], kLessonPrograms[i]};
  return lessons;
}();

// The pupil types no more of each name than the score record keeps of it.
inline constexpr int kFirstNameLength = score::kGreetNameWidth;
inline constexpr int kSecondNameLength = score::kRecordNameWidth;

inline constexpr std::string_view kHeading = "ADDING LESSONS";
inline constexpr std::string_view kSubheading = "Let's learn to add!";

inline constexpr std::string_view kAskFirstName = "Type your name";
inline constexpr std::string_view kFirstNameLabel = "Name:";
inline constexpr std::string_view kFirstNameHint = "Then press Enter.";
inline constexpr std::string_view kNameNeeded = "Please type your name first.";
inline constexpr std::string_view kAskSecondName = "Now type your class, or your last name";
// The reason, with the pupil's first name between its two parts.
inline constexpr std::string_view kSecondNameReasonStart = "So we know which ";
inline constexpr std::string_view kSecondNameReasonEnd = " you are.";
inline constexpr std::string_view kSecondNameLabel = "Class:";
inline constexpr std::string_view kSecondNameHint = "No class? Just press Enter.";
inline constexpr std::string_view kEditingHint = "Backspace rubs out a letter.";
// Dim, at the foot of the name screens: for the grown-ups, not offered in the pupil's menu.
inline constexpr std::string_view kTeacherHint = "Teachers: F2 shows the class progress";
// The heading of every screen of the teacher's view, its code question too.
inline constexpr std::string_view kClassProgressTitle = "CLASS PROGRESS";

inline constexpr std::string_view kGreeting = "Hello, ";
inline constexpr std::string_view kGreetingAgain = "Welcome back, ";
inline constexpr std::string_view kAskLesson = " Pick a lesson:";
inline constexpr std::string_view kNewPupilChoice = "Someone else's turn";
inline constexpr std::string_view kStopChoice = "Stop for today";
inline constexpr std::string_view kChoicePrompt = "Press a number (1-7): ";
inline constexpr std::string_view kStopQuestion = "Stop? (Y/N) ";
inline constexpr std::string_view kStarting = "Starting ";
inline constexpr std::string_view kGoodbye = "Goodbye! See you next time.";

// Menu keys besides the lessons' 1 to 5.
inline constexpr char kNewPupilKey = '6';
inline constexpr char kStopKey = '7';

}  // namespace tutor::hub
