// SPDX-License-Identifier: GPL-3.0-or-later
// The square-wave voice: the pitch and length of every note a tune renders to.
#ifdef TUTOR_HAVE_WINDOW
#include "runtime/window/tune_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace tutor {
namespace {

constexpr int kRate = 22050;

// A stretch of samples: where sound starts, how many samples sound, and the pitch measured from
// the spacing of its rising edges.
struct Measured {
  size_t soundingSamples = 0;
  double hertz = 0.0;
  bool silent = true;
};

Measured Measure(const std::vector<int16_t>& samples, size_t begin, size_t end) {
  Measured measured;
  size_t firstRise = 0, lastRise = 0, rises = 0, lastSounding = begin;
  for (size_t i = begin; i < end; ++i) {
    if (samples[i] != 0) {
      measured.silent = false;
      lastSounding = i + 1;
    }
    const bool rising = samples[i] > 0 && (i == begin || samples[i - 1] <= 0);
    if (rising) {
      if (rises == 0) firstRise = i;
      lastRise = i;
      ++rises;
    }
  }
  measured.soundingSamples = measured.silent ? 0 : lastSounding - begin;
  if (rises > 1) {
    measured.hertz =
        static_cast<double>(rises - 1) * kRate / static_cast<double>(lastRise - firstRise);
  }
  return measured;
}

TEST(TuneSynthTest, EachNoteHasItsPitchAndLength) {
  struct Case {
    const char* music;
    int semitone;
    double seconds;
  };
  const std::vector<Case> cases = {
      {"L4 N37", 37, 0.5},      // middle C, a quarter note
      {"L8 N49", 49, 0.25},     // an octave up
      {"L16 N44", 44, 0.125},   // G above middle C
      {"L2 N25", 25, 1.0},      // an octave below middle C
      {"L32 N84", 84, 0.0625},  // the highest note
      {"L1 N1", 1, 2.0},        // the lowest note, a whole note
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    const std::vector<int16_t> samples = RenderNotes(ParseTune(c.music), kRate);
    const size_t length = static_cast<size_t>(std::lround(c.seconds * kRate));
    ASSERT_EQ(samples.size(), length);
    const Measured measured = Measure(samples, 0, samples.size());
    EXPECT_NEAR(measured.hertz, SemitoneHertz(c.semitone), SemitoneHertz(c.semitone) * 0.01);
    // The note sounds for its first seven eighths, then leaves a gap.
    EXPECT_NEAR(static_cast<double>(measured.soundingSamples),
                static_cast<double>(length) * 7.0 / 8.0, 1.0);
    EXPECT_EQ(samples.back(), 0);
  }
}

TEST(TuneSynthTest, NotesFollowOneAnotherWithRestsSilent) {
  // Three eighth notes around a quarter rest: C, rest, E, then two Cs that must stay apart.
  const std::vector<int16_t> samples = RenderNotes(ParseTune("L8 N37 L4 N0 L8 N41 N37 N37"), kRate);
  const std::vector<double> lengths = {0.25, 0.5, 0.25, 0.25, 0.25};
  const std::vector<int> semitones = {37, 0, 41, 37, 37};
  size_t begin = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    SCOPED_TRACE(i);
    const size_t end = begin + static_cast<size_t>(std::lround(lengths[i] * kRate));
    ASSERT_LE(end, samples.size());
    const Measured measured = Measure(samples, begin, end);
    if (semitones[i] == 0) {
      EXPECT_TRUE(measured.silent);
    } else {
      EXPECT_NEAR(measured.hertz, SemitoneHertz(semitones[i]), SemitoneHertz(semitones[i]) * 0.01);
      EXPECT_EQ(samples[end - 1], 0) << "no gap before the next note";
    }
    begin = end;
  }
  EXPECT_EQ(begin, samples.size());
}

TEST(TuneSynthTest, BeepIsShortAndHigh) {
  const std::vector<int16_t> samples = RenderBeep(kRate);
  EXPECT_NEAR(static_cast<double>(samples.size()) / kRate, 0.15, 0.01);
  const Measured measured = Measure(samples, 0, samples.size());
  EXPECT_NEAR(measured.hertz, 800.0, 8.0);
  EXPECT_EQ(measured.soundingSamples, samples.size()) << "a beep sounds all through";
}

TEST(TuneSynthTest, EmptyTuneGivesNoSamples) {
  EXPECT_TRUE(RenderNotes({}, kRate).empty());
  EXPECT_TRUE(RenderNotes(ParseTune("MB"), kRate).empty());
}

}  // namespace
}  // namespace tutor
#endif
