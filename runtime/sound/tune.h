// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Music strings: "mb" (play in the background), "L n" (notes are 1/n of a whole note) and
// "N n" (play semitone n of 84, 37 middle C, 0 a rest); letters are case-blind and blanks
// between commands are skipped. A whole note lasts 2 s (120 quarter notes a minute).
#include <string_view>
#include <vector>

namespace tutor {

struct Note {
  int semitone;    // 1-84, 37 middle C; 0 a rest
  double seconds;  // length
};

// Frequency in hertz of semitone n (equal temperament, 37 = middle C = 261.63 Hz).
double SemitoneHertz(int semitone);

// Parses a music string into its notes. An unknown command or a number out of range throws
// ServiceFault naming the string and the place.
std::vector<Note> ParseTune(std::string_view music);

}  // namespace tutor
