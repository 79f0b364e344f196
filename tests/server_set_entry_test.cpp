// SPDX-License-Identifier: GPL-3.0-or-later
// What a pupil's device may send the class server: one set, in the record's own bounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "server/set_entry.h"
#include "tests/test_support.h"

namespace tutor::server {
namespace {

using Json = nlohmann::json;

// Every call builds a fresh object, so a case can change or erase one field without disturbing the
// others. The values here are ones ParseSetEntry must take, so when a case with one field changed
// is refused, that change is the reason.
Json GoodSet() {
  return Json{{"id", "tablet-07-0001"}, {"recordName", "Smith"}, {"greetName", "Ann"},
              {"lesson", 1},            {"modeSlot", 2},         {"problems", 10},
              {"right", 8},             {"date", "2027-01-04"},  {"time", "09:10:11"}};
}

TEST(SetEntry, TakesAWholeSetAsSent) {
  const SetParse parsed = ParseSetEntry(GoodSet().dump());
  // An ASSERT, because the lines below dereference parsed.set. When no set came back, the refusal
  // text is printed with the failure.
  ASSERT_TRUE(parsed.set) << parsed.refusal;
  EXPECT_EQ(parsed.set->id, "tablet-07-0001");
  EXPECT_EQ(parsed.set->pupil.recordName, "Smith");
  EXPECT_EQ(parsed.set->pupil.greetName, "Ann");
  EXPECT_EQ(parsed.set->lesson, 1);
  EXPECT_EQ(parsed.set->modeSlot, 2);
  EXPECT_EQ(parsed.set->problems, 10);
  EXPECT_EQ(parsed.set->right, 8);
  EXPECT_EQ(parsed.set->date, "2027-01-04");
  EXPECT_EQ(parsed.set->time, "09:10:11");
}

// A case uses either field with value, or body, never both: when field is "", value is ignored,
// and when field is named, body is overwritten.
struct RefusalCase {
  const char* name;
  const char* field;  // the field changed; "" for a body of its own
  Json value;         // its new value; a discarded value removes the field
  std::string body;   // the whole body, when field is ""
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class SetEntryRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Only the absence of a set and the presence of some reason are checked, not the wording. A case
// therefore passes whichever rule refused it, so a new case should break just one rule.
TEST_P(SetEntryRefusal, SaysWhyAndGivesNoSet) {
  const RefusalCase& c = GetParam();
  std::string body = c.body;
  if (*c.field != '\0') {
    Json set = GoodSet();
    // Assigning null would leave the key in the object, so a discarded value serves as the mark
    // for erasing it.
    if (c.value.is_discarded()) {
      set.erase(c.field);
    } else {
      set[c.field] = c.value;
    }
    body = set.dump();
  }
  const SetParse parsed = ParseSetEntry(body);
  EXPECT_FALSE(parsed.set);
  EXPECT_FALSE(parsed.refusal.empty());
}

const Json kMissing = Json(Json::value_t::discarded);

// The numeric cases stand just past a bound or would slip through a careless conversion:
// 4294967306 is 2^32 + 10, which cut to 32 bits becomes the valid count 10, and 7.5 would truncate
// to 7. JSON allows blanks before a value, so the 3000 blanks of Oversized leave the body's length
// as its only fault.
INSTANTIATE_TEST_SUITE_P(
    Bodies, SetEntryRefusal,
    ::testing::Values(
        RefusalCase{"NotJson", "", {}, "recordName=Smith"},
        RefusalCase{"AnArray", "", {}, "[1,2]"},
        RefusalCase{"TwoSetsAtOnce", "", {}, "[" + GoodSet().dump() + "," + GoodSet().dump() + "]"},
        RefusalCase{"Truncated", "", {}, GoodSet().dump().substr(0, 40)},
        RefusalCase{"Oversized", "", {}, std::string(3000, ' ') + GoodSet().dump()},
        RefusalCase{"UnknownField", "digits", "00000000000000000000000000000000", ""},
        RefusalCase{"NoId", "id", kMissing, ""},
        RefusalCase{"ShortId", "id", "abc", ""},
        RefusalCase{"IdWithSlash", "id", "../../etc/x", ""},
        RefusalCase{"RecordNameTooLong", "recordName", "Abcdefghijklmnop", ""},
        RefusalCase{"GreetNameTooLong", "greetName", "Annabell", ""},
        RefusalCase{"NameEndingInABlank", "recordName", "Smith ", ""},
        RefusalCase{"EmptyName", "greetName", "", ""},
        RefusalCase{"NameWithALineEnd", "recordName", "Sm\nith", ""},
        RefusalCase{"NameNotAscii", "greetName", "Zo\xc3\xab", ""},
        RefusalCase{"NameAsNumber", "recordName", 12, ""},
        RefusalCase{"LessonZero", "lesson", 0, ""},
        RefusalCase{"LessonFive", "lesson", 5, ""},
        RefusalCase{"ModeThree", "modeSlot", 3, ""},
        RefusalCase{"NoProblems", "problems", 0, ""},
        RefusalCase{"TooManyProblems", "problems", 21, ""},
        RefusalCase{"MoreRightThanProblems", "right", 11, ""},
        RefusalCase{"NegativeRight", "right", -1, ""},
        RefusalCase{"CountAsText", "problems", "10", ""},
        RefusalCase{"CountWithFraction", "right", 7.5, ""},
        RefusalCase{"HugeCount", "problems", 4294967306LL, ""},
        RefusalCase{"DateOfNoDay", "date", "2027-02-30", ""},
        RefusalCase{"DateTheDesktopWay", "date", "01-04-2027", ""},
        RefusalCase{"TimePastMidnight", "time", "24:00:00", ""},
        RefusalCase{"TimeWithoutSeconds", "time", "09:10", ""}),
    test_support::CaseName());

}  // namespace
}  // namespace tutor::server
