// SPDX-License-Identifier: GPL-3.0-or-later
// The shared block a lesson gets when it is started on its own, and the mending of a block that
// came from outside.
#include "lessonlib/shared_block.h"

#include <array>
#include <string>

#include "art_tables.h"

namespace tutor {
namespace {

constexpr std::array<const char*, 5> kOptionKeys = {"", "1", "2", "3", "4"};
// The four actions of the after-lesson menu, in order: again, menu, menu for another pupil, stop.
constexpr std::array<const char*, 5> kAfterLessonOptions = {
    "", "Do this lesson again", "Go back to the menu", "Let another pupil work", "Stop for today"};
constexpr std::array<const char*, 5> kPraiseWords = {"", "Great", "Super", "Well done", "Terrific"};

// A digit's ink fills an 11 x 14 cell; its picture may be two blank columns wider, so that it
// covers the 13-pixel typing bar. Anything larger would spill into the neighbouring digits.
constexpr int kDigitWidth = 13;
constexpr int kDigitHeight = 14;
// Counting pictures stand 32 pixels apart in rows 25 pixels apart.
constexpr int kCountingWidth = 32;
constexpr int kCountingHeight = 25;
constexpr int kAnySize = 10000;

const std::array<const Picture*, 10> kDigitArt = {
    &art::DigitGlyph0, &art::DigitGlyph1, &art::DigitGlyph2, &art::DigitGlyph3, &art::DigitGlyph4,
    &art::DigitGlyph5, &art::DigitGlyph6, &art::DigitGlyph7, &art::DigitGlyph8, &art::DigitGlyph9};
const std::array<const Picture*, 8> kCountingArt = {nullptr,
                                                    &art::CountingPicture1,
                                                    &art::CountingPicture2,
                                                    &art::CountingPicture3,
                                                    &art::CountingPicture4,
                                                    &art::CountingPicture5,
                                                    &art::CountingPicture6,
                                                    &art::CountingPicture7};

std::string SlotName(const char* list, int slot) {
  return std::string(list) + "(" + std::to_string(slot) + ")";
}

// Replaces the picture by its default when it is malformed or larger than its place allows.
void RepairPicture(Picture& picture, const Picture& fallback, const std::string& name, int maxWidth,
                   int maxHeight, std::vector<std::string>& repairs) {
  if (!PictureIsWellFormed(picture)) {
    repairs.push_back(name + ": damaged picture, the default is used");
    picture = fallback;
  } else if (PictureWidth(picture) > maxWidth || PictureHeight(picture) > maxHeight) {
    repairs.push_back(name + ": " + std::to_string(PictureWidth(picture)) + " x " +
                      std::to_string(PictureHeight(picture)) + " pixels is larger than " +
                      std::to_string(maxWidth) + " x " + std::to_string(maxHeight) +
                      ", the default is used");
    picture = fallback;
  }
}

void RepairTexts(std::array<std::string, 5>& texts, const std::array<const char*, 5>& defaults,
                 const char* list, std::vector<std::string>& repairs) {
  for (int slot = 1; slot <= 4; ++slot) {
    if (!texts[slot].empty()) continue;
    texts[slot] = defaults[slot];
    repairs.push_back(SlotName(list, slot) + ": empty, \"" + texts[slot] + "\" is used");
  }
}

}  // namespace

Pupil BlockPupil(const SharedBlock& block) { return {block.SharedName2[1], block.SharedName1[1]}; }

void HandOverPupil(SharedBlock& block, const Pupil& pupil) {
  block.SharedName1[1] = pupil.greetName;
  block.SharedName2[1] = pupil.recordName;
  block.SharedRecord[1] = 0;
}

SharedBlock DefaultSharedBlock() {
  SharedBlock block;
  for (int slot = 1; slot <= 4; ++slot) {
    block.OptionKeys[slot] = kOptionKeys[slot];
    block.AfterLessonOptions[slot] = kAfterLessonOptions[slot];
    block.PraiseWords[slot] = kPraiseWords[slot];
  }
  block.CornerPicture = art::CornerPicture;
  block.ContinuePicture = art::ContinuePicture;
  block.LessonPicture = art::LessonPicture;
  for (size_t digit = 0; digit < block.DigitGlyphs.size(); ++digit) {
    block.DigitGlyphs[digit] = *kDigitArt[digit];
  }
  block.FinishPicture = art::FinishPicture;
  for (size_t slot = 1; slot < block.CountingPictures.size(); ++slot) {
    block.CountingPictures[slot] = *kCountingArt[slot];
  }
  return block;
}

std::vector<std::string> RepairSharedBlock(SharedBlock& block) {
  std::vector<std::string> repairs;
  RepairTexts(block.OptionKeys, kOptionKeys, "OptionKeys", repairs);
  RepairTexts(block.AfterLessonOptions, kAfterLessonOptions, "AfterLessonOptions", repairs);
  RepairPicture(block.CornerPicture, art::CornerPicture, "CornerPicture", kAnySize, kAnySize,
                repairs);
  RepairPicture(block.ContinuePicture, art::ContinuePicture, "ContinuePicture", kAnySize, kAnySize,
                repairs);
  RepairPicture(block.LessonPicture, art::LessonPicture, "LessonPicture", kAnySize, kAnySize,
                repairs);
  for (size_t digit = 0; digit < block.DigitGlyphs.size(); ++digit) {
    RepairPicture(block.DigitGlyphs[digit], *kDigitArt[digit],
                  SlotName("DigitGlyphs", static_cast<int>(digit)), kDigitWidth, kDigitHeight,
                  repairs);
  }
  RepairPicture(block.FinishPicture, art::FinishPicture, "FinishPicture", kAnySize, kAnySize,
                repairs);
  for (size_t slot = 1; slot < block.CountingPictures.size(); ++slot) {
    RepairPicture(block.CountingPictures[slot], *kCountingArt[slot],
                  SlotName("CountingPictures", static_cast<int>(slot)), kCountingWidth,
                  kCountingHeight, repairs);
  }
  return repairs;
}

}  // namespace tutor
