// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One finished problem set as a pupil's device sends it to the class server, and the checks
// that keep what a pupil's request can do within the record's own bounds.
#include <optional>
#include <string>
#include <string_view>

#include "lessonlib/pupil.h"

namespace tutor::server {

// The most bytes a set's request may hold: a set is a few short fields.
inline constexpr size_t kMostSetBytes = 2048;
// The lessons ask for 3 to 20 problems; a set left early may hold fewer.
inline constexpr int kMostProblems = 20;

struct SetEntry {
  std::string id;  // chosen by the device, kept by the server: a resend is known by it
  Pupil pupil;     // as the score record holds the names: cut to their fields, no end blanks
  int lesson = 0;
  int modeSlot = 0;
  int problems = 0;
  int right = 0;
  std::string date;  // YYYY-MM-DD, when the set ended on the device
  std::string time;  // HH:MM:SS
};

// The set of a request's JSON body, or why it is refused, in one sentence for the reply.
struct SetParse {
  std::optional<SetEntry> set;
  std::string refusal;
  bool tooLarge = false;  // refused for its size alone
};
SetParse ParseSetEntry(std::string_view body);

// True for an id the server keeps: 8 to 64 letters, digits, '-' or '_'.
bool IsSetId(std::string_view id);
// True for "YYYY-MM-DD" of a real day and "HH:MM:SS" of a real time.
bool IsIsoDate(std::string_view date);
bool IsTimeOfDay(std::string_view time);

}  // namespace tutor::server
