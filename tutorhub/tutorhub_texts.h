// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What tutorhub says and offers: its screens' texts, the keys of the lessons it starts (their
// titles are in their descriptions), and the lengths the score record keeps of the pupil's two
// names. The words are for a child who is just learning to read: short, common, and one thing
// at a time.
#include <array>
#include <cstddef>
#include <string_view>

#include "lesson_list.h"  // generated from the program list and the lessons' descriptions
#include "lessonlib/score_record.h"

namespace tutor::hub {

// The menu offers the lessons under 1 to N in the program list's order, then another pupil's
// turn and stopping, each under a digit key of its own.
inline constexpr int kLessonCount = static_cast<int>(kLessonList.size());
inline constexpr int kMenuChoices = kLessonCount + 2;
static_assert(kMenuChoices <= 9, "every choice of tutorhub's menu has a digit key of its own");
inline constexpr char kNewPupilKey = static_cast<char>('1' + kLessonCount);
inline constexpr char kStopKey = static_cast<char>('1' + kLessonCount + 1);

// The pupil types no more of each name than the score record keeps of it.
inline constexpr int kFirstNameLength = score::kGreetNameWidth;
inline constexpr int kSecondNameLength = score::kRecordNameWidth;

inline constexpr std::string_view kHeading = "ADDING LESSONS";
inline constexpr std::string_view kSubheading = "Let's learn to add!";
// The run note that the heading has been read aloud.
inline constexpr std::string_view kHeadingHeardNote = "tutorhub heading heard";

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
// "Press a number (1-6): ", with the last key of the menu.
inline constexpr std::string_view kChoicePromptStart = "Press a number (1-";
inline constexpr std::string_view kChoicePromptEnd = "): ";
inline constexpr std::string_view kStopQuestion = "Stop? (Y/N) ";
inline constexpr std::string_view kStarting = "Starting ";
inline constexpr std::string_view kGoodbye = "Goodbye! See you next time.";

}  // namespace tutor::hub
