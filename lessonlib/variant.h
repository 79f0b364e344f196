#pragma once
// What sets one program's use of the shared library apart: a constant of each program, never a
// run-time option.
#include <cstdint>

namespace tutor {

enum class ProgramKind { kColsum, kFactdrill, kFactsheet, kSumsheet, kTutorhub };

// A title's constant table: wordCount words written into the picture's byte stream from
// firstByte on, low byte first, into a picture of widthPixels x height.
struct TitleTable {
  int widthPixels;
  int height;
  int firstByte;
  int wordCount;
  const int16_t* words;
};

struct ProgramVariant {
  ProgramKind kind;
  const char* name;   // the program's name as the host starts it
  int lessonNumber;   // slot in the score record: factdrill 1, colsum 2, others 0
  TitleTable title;
};

}  // namespace tutor
