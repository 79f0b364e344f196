// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The block of state that the menu program fills and that travels with every hand-over between
// the menu and a lesson program, in both directions. Lists are indexed from 1 as the lessons use
// them; slot 0 is unused.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lessonlib/pupil.h"
#include "runtime/screen/picture.h"

namespace tutor {

// ScoreTable[lesson 0-4][mode slot 0-5][field 0-5]; fields 1 problems, 2 right, 5 status.
using ScoreTableArray = std::array<std::array<std::array<int16_t, 6>, 6>, 5>;

struct SharedBlock {
  std::array<std::string, 5> OptionKeys;
  std::array<std::string, 5> AfterLessonOptions;
  std::array<std::string, 5> PraiseWords;
  std::array<std::string, 2> SharedName1;
  std::array<std::string, 2> SharedName2;
  std::array<int32_t, 2> SharedRecord{};
  Picture CornerPicture;
  Picture ContinuePicture;
  Picture LessonPicture;
  std::array<Picture, 10> DigitGlyphs;
  Picture FinishPicture;
  std::array<Picture, 8> CountingPictures;  // slots 1-7
  ScoreTableArray ScoreTable{};
};

// The pupil the block names: SharedName2 holds the record name, SharedName1 the greeting name.
Pupil BlockPupil(const SharedBlock& block);
// Names the pupil in the block with no record number: the lessons search for the record.
void HandOverPupil(SharedBlock& block, const Pupil& pupil);

// The block a lesson gets when started without the menu program: option labels "1" to "4", the
// four after-lesson texts, praise words and all the pictures.
SharedBlock DefaultSharedBlock();

// Mends a block from outside: every picture that is malformed or of an impossible size is
// replaced by the default one, and empty option labels and texts by the defaults. Returns a
// line for each repair (empty when the block was sound).
std::vector<std::string> RepairSharedBlock(SharedBlock& block);

}  // namespace tutor
