// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who is working: the two names a pupil's score record is kept under.
#include <string>

namespace tutor {

struct Pupil {
  std::string recordName;  // the name the record is found by first (a class or family name)
  std::string greetName;   // the name the lessons greet the pupil by
};

}  // namespace tutor
