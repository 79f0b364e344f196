// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/sound/tune.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/control.h"

namespace tutor {
namespace {

// Tables of music strings go through ParseTune, which gives back notes of a semitone and its
// seconds or throws a ServiceFault, and SemitoneHertz is checked on its own. A length L lasts 2/L
// seconds, so L30 gives 2/30 and the starting quarter note 0.5.
TEST(TuneTest, LengthsAndPitches) {
  const struct {
    const char* music;
    std::vector<Note> notes;
  } cases[] = {
      {"mb L30 n35n40n45n40n45",
       {{35, 2.0 / 30}, {40, 2.0 / 30}, {45, 2.0 / 30}, {40, 2.0 / 30}, {45, 2.0 / 30}}},
      {"mb l35 n45n40", {{45, 2.0 / 35}, {40, 2.0 / 35}}},
      {"N37", {{37, 0.5}}},                           // a quarter note until "L" says otherwise
      {"L1 N0 L64 N84", {{0, 2.0}, {84, 2.0 / 64}}},  // a rest, the longest and shortest
      {"  mF  l 8 n 1 ", {{1, 0.25}}},
      {"MB", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const std::vector<Note> notes = ParseTune(c.music);
    // A wrong count ends the test here, because the loop below indexes the expected notes by the
    // parsed ones.
    ASSERT_EQ(notes.size(), c.notes.size()) << c.music;
    for (size_t i = 0; i < notes.size(); ++i) {
      EXPECT_EQ(notes[i].semitone, c.notes[i].semitone) << c.music << " note " << i;
      EXPECT_DOUBLE_EQ(notes[i].seconds, c.notes[i].seconds) << c.music << " note " << i;
    }
  }
}

TEST(TuneTest, BadStringsAreServiceFaultsNamingTheString) {
  const struct {
    const char* music;
    const char* says;
  } cases[] = {
      {"mb x35", "unknown command \"x\""},
      {"mb L30 n35 o3", "unknown command \"o\""},
      {"mq n35", "unknown command \"mq\""},
      {"m", "unknown command \"m\""},
      {"L0 n5", "out of range"},
      {"L65 n5", "out of range"},
      {"n85", "out of range"},
      {"n99999999999999999999", "out of range"},
      {"mb n", "N needs a number"},
      {"L n5", "L needs a number"},
  };
  for (const auto& c : cases) {
    try {
      ParseTune(c.music);
      // Reached when ParseTune returns without a fault; the failure is recorded and the loop goes
      // on to the next string.
      ADD_FAILURE() << "no fault for " << c.music;
    } catch (const ServiceFault& fault) {
      const std::string message = fault.what();
      // The quotes are part of the search: a bare m would already be found in the word command.
      EXPECT_NE(message.find(std::string("\"") + c.music + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
  }
}

TEST(TuneTest, SemitoneHertz) {
  EXPECT_NEAR(SemitoneHertz(37), 261.63, 0.01);
  EXPECT_NEAR(SemitoneHertz(49), 523.26, 0.01);  // an octave up
  // Nine semitones above 37: 261.63 * 2^(9/12) is about 440.
  EXPECT_NEAR(SemitoneHertz(46), 440.0, 0.05);   // concert A
  EXPECT_EQ(SemitoneHertz(0), 0);
}

}  // namespace
}  // namespace tutor
