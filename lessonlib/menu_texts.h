// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the tutors' option menu and problem count, and of the after-lesson menu.
#include <string_view>

namespace tutor::menu_texts {

inline constexpr std::string_view kOptionPrompt = "Which option do you want:";
inline constexpr std::string_view kOptionSeparator = ". ";
inline constexpr std::string_view kChoicePrompt = "Your choice? (1-4) ";
inline constexpr std::string_view kCountPromptStart = "How many problems? (";
inline constexpr std::string_view kCountPromptMiddle = "-";
inline constexpr std::string_view kCountPromptEnd = ") ";
inline constexpr std::string_view kAfterLessonPrompt = "What do you want to do? ";

}  // namespace tutor::menu_texts
