// SPDX-License-Identifier: GPL-3.0-or-later
// Which typed keys reach the program: those pressed while it asks for keys, or just before or
// after; keys pressed during a pause, an animation or a correction are dropped.
#include "runtime/keys/key_admission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support.h"

namespace tutor {
namespace {

using Time = KeyAdmission::Time;

// One step of a run: a key pressed at a time, or a poll from begin to end (a program waiting
// for a key polls every few milliseconds; one poll may also wait a while for a key, and a key
// may be pressed during that wait).
struct Step {
  enum class Kind { kPress, kPoll } kind;
  int from;  // milliseconds
  int to = 0;
  std::string key = "";  // a poll's: pressed halfway through it
};
Step Press(const char* key, int at) { return Step{Step::Kind::kPress, at, at, key}; }
Step Poll(int begin, int end, const char* keyDuring = "") {
  return Step{Step::Kind::kPoll, begin, end, keyDuring};
}

struct AdmissionCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> keys;  // what the program gets, in order
};
void PrintTo(const AdmissionCase& c, std::ostream* out) { *out << c.name; }

class KeysAdmitted : public ::testing::TestWithParam<AdmissionCase> {};

TEST_P(KeysAdmitted, OnlyWhenTheProgramAskedAroundThePress) {
  const AdmissionCase& c = GetParam();
  KeyAdmission admission;
  std::vector<std::string> got;
  for (const Step& step : c.steps) {
    if (step.kind == Step::Kind::kPress) {
      admission.Pressed(step.key, Time(step.from));
      continue;
    }
    admission.PollBegins(Time(step.from));
    if (!step.key.empty()) admission.Pressed(step.key, Time((step.from + step.to) / 2));
    admission.PollEnds(Time(step.to));
    // The program takes what the poll found (one a poll in a lesson; all here, in order).
    for (std::string key = admission.Take(); !key.empty(); key = admission.Take()) {
      got.push_back(key);
    }
  }
  EXPECT_EQ(got, c.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, KeysAdmitted,
    ::testing::Values(
        AdmissionCase{"PressedWhileAPollWaits", {Poll(0, 5), Poll(5, 250, "7")}, {"7"}},
        AdmissionCase{"PressedBetweenTwoPolls", {Poll(0, 5), Press("7", 8), Poll(10, 15)}, {"7"}},
        // The lesson pauses 2 s after the answer: a key in the middle of it is not the next
        // question's answer.
        AdmissionCase{"DuringATwoSecondPause",
                      {Poll(0, 5), Press("4", 1000), Poll(2005, 2010)},
                      {}},
        AdmissionCase{"DuringAPauseThenTypedAgain",
                      {Poll(0, 5), Press("4", 1000), Poll(2005, 2010), Press("2", 2300),
                       Poll(2301, 2306)},
                      {"2"}},
        // Two digits of one answer, 80 ms apart, with the first digit's drawing between.
        AdmissionCase{"TwoDigitsEightyMillisecondsApart",
                      {Poll(0, 5), Press("1", 4), Poll(6, 11), Poll(40, 45), Press("2", 84),
                       Poll(86, 91)},
                      {"1", "2"}},
        AdmissionCase{"TwoDigitsBeforeOnePoll",
                      {Poll(0, 5), Press("1", 20), Press("2", 60), Poll(70, 75)},
                      {"1", "2"}},
        // A child who presses just as the question appears after a pause.
        AdmissionCase{"JustBeforeTheQuestionIsAsked",
                      {Poll(0, 5), Press("3", 1950), Poll(2000, 2005)},
                      {"3"}},
        AdmissionCase{"JustAfterTheLastPoll", {Poll(0, 5), Press("3", 90), Poll(2000, 2005)}, {"3"}},
        AdmissionCase{"LongAfterTheLastPollAndLongBeforeTheNext",
                      {Poll(0, 5), Press("3", 300), Press("4", 1700), Poll(2000, 2005)},
                      {}},
        AdmissionCase{"OnlyTheLateOfTwoPausedKeys",
                      {Poll(0, 5), Press("3", 500), Press("4", 1950), Poll(2000, 2005)},
                      {"4"}}),
    test_support::CaseName());

TEST(KeysAdmitted, QueueKeepsTheOldestKeys) {
  KeyAdmission admission;
  admission.PollBegins(Time(0));
  for (size_t i = 0; i < KeyAdmission::kLongestQueue + 8; ++i) {
    admission.Pressed(i < KeyAdmission::kLongestQueue ? "1" : "2", Time(1));
  }
  admission.PollEnds(Time(2));
  std::vector<std::string> got;
  for (std::string key = admission.Take(); !key.empty(); key = admission.Take()) got.push_back(key);
  EXPECT_EQ(got, std::vector<std::string>(KeyAdmission::kLongestQueue, "1"));
}

}  // namespace
}  // namespace tutor
