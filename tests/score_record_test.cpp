// SPDX-License-Identifier: GPL-3.0-or-later
// The 54-byte score record: the slot encoding, damaged slots, the status rule and the name
// fields.
#include <gtest/gtest.h>

#include <string>

#include "lessonlib/score_record.h"

namespace tutor::score {
namespace {

// Pins down the fixed layout that score files depend on: 15 bytes of record name, 7 of greeting
// name and 32 score digits. The tests go from a single two-digit count, through the status worked
// out from two counts and the place of a slot, up to whole records and the matching of names
// against them. Most are tables of cases, with the input added to the failure message.
TEST(ScoreRecord, CountsAreTwoDigitsAndKeptModuloAHundred) {
  struct Case {
    int count;
    const char* text;
  };
  for (const Case& c : {Case{0, "00"}, Case{7, "07"}, Case{20, "20"}, Case{99, "99"},
                        Case{100, "00"}, Case{123, "23"}, Case{1009, "09"}}) {
    EXPECT_EQ(EncodeCount(c.count), c.text) << c.count;
  }
}

TEST(ScoreRecord, ADamagedSlotReadsAsTheDigitsAtItsStart) {
  struct Case {
    std::string text;
    int value;
  };
  // One leading blank is skipped and reading stops at the first character that is not a digit, so
  // "7x" gives 7 and "x7" gives 0; a sign counts as no digit. The zero bytes need an explicit
  // length, as a plain literal would end at the first. The \xff literal is split because the 1
  // would otherwise join the hex escape.
  for (const Case& c :
       {Case{"07", 7}, Case{"99", 99}, Case{" 7", 7}, Case{"7 ", 7}, Case{"7x", 7}, Case{"x7", 0},
        Case{"  ", 0}, Case{"-5", 0}, Case{"+5", 0}, Case{std::string("\0\0", 2), 0},
        Case{"\xff"
             "1",
             0}}) {
    EXPECT_EQ(DecodeCount(c.text), c.value) << "\"" << c.text << "\"";
  }
}

TEST(ScoreRecord, StatusFollowsTheEightyPercentRule) {
  struct Case {
    int problems;
    int right;
    SlotStatus status;
  };
  // Mastered takes at least five problems and 80 percent right. 4 of 5 is exactly 80 and passes, 4
  // of 4 is too few problems, and 80 of 99 is just above the mark at 80.8.
  for (const Case& c : {Case{5, 4, SlotStatus::kMastered}, Case{5, 3, SlotStatus::kTried},
                        Case{4, 4, SlotStatus::kTried}, Case{0, 0, SlotStatus::kNotTried},
                        Case{1, 0, SlotStatus::kTried}, Case{10, 8, SlotStatus::kMastered},
                        Case{10, 7, SlotStatus::kTried}, Case{20, 20, SlotStatus::kMastered},
                        Case{99, 80, SlotStatus::kMastered}}) {
    EXPECT_EQ(StatusOf(c.problems, c.right), c.status) << c.problems << "/" << c.right;
  }
}

TEST(ScoreRecord, SlotsLieInLessonThenModeOrder) {
  EXPECT_EQ(SlotOffset(1, 1), 0);
  EXPECT_EQ(SlotOffset(1, 2), 4);
  EXPECT_EQ(SlotOffset(2, 1), 8);
  // Two modes a lesson and four digits a slot: (3 * 2 + 1) * 4 = 28, which leaves room for exactly
  // this last slot in the 32 digits.
  EXPECT_EQ(SlotOffset(4, 2), 28);
}

TEST(ScoreRecord, EncodesTheFieldsBlankFilledAndCut) {
  const std::string bytes = EncodeRecord({"Room 4", "Ann", "0000100800000000000000000000000X"});
  ASSERT_EQ(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 15), "Room 4         ");
  EXPECT_EQ(bytes.substr(15, 7), "Ann    ");
  EXPECT_EQ(bytes.substr(22), "0000100800000000000000000000000X");

  // Names are cut to 15 and 7 bytes with no separator between them. Missing score digits are
  // filled with the character 0, not with blanks as the names are.
  const std::string cut = EncodeRecord({"Mrs Abernathy's class", "Christopher", ""});
  EXPECT_EQ(cut.substr(0, 22), "Mrs Abernathy'sChristo");
  EXPECT_EQ(cut.substr(22), std::string(32, '0'));

  // Decoding leaves the filling blanks on, so a caller that compares or shows names has to allow
  // for them.
  const ScoreRecord back = DecodeRecord(bytes);
  EXPECT_EQ(back.recordName, "Room 4         ");
  EXPECT_EQ(back.greetName, "Ann    ");
  EXPECT_EQ(back.scoreDigits, "0000100800000000000000000000000X");
}

TEST(ScoreRecord, APupilIsKnownByTheNamesAsTheirFieldsKeepThem) {
  const std::string ann = EncodeRecord({"Room 4", "Ann", ""});
  const std::string longNames = EncodeRecord({"Mrs Abernathy's class", "Christopher", ""});
  const std::string leading = EncodeRecord({" Room 4", "Ann", ""});
  struct Case {
    const std::string* record;
    const char* recordName;
    const char* greetName;
    bool belongs;
  };
  // The names asked for are filled and cut as the fields are before comparing. Trailing blanks
  // therefore make no difference and a long name matches its cut form, but "Chris" does not match
  // "Christo", and a leading blank counts.
  for (const Case& c :
       {Case{&ann, "Room 4", "Ann", true}, Case{&ann, "Room 4", "ann", false},
        Case{&ann, "Room 4 ", "Ann  ", true}, Case{&ann, "Room", "Ann", false},
        Case{&ann, "Room 4", "Anna", false},
        Case{&longNames, "Mrs Abernathy's class", "Christopher", true},
        Case{&longNames, "Mrs Abernathy's", "Christo", true},
        Case{&longNames, "Mrs Abernathy's class", "Chris", false},
        Case{&leading, "Room 4", "Ann", false}, Case{&leading, " Room 4", "Ann", true}}) {
    EXPECT_EQ(RecordBelongsTo(*c.record, c.recordName, c.greetName), c.belongs)
        << c.recordName << "/" << c.greetName;
  }
}

}  // namespace
}  // namespace tutor::score
