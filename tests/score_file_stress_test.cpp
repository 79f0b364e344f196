// SPDX-License-Identifier: GPL-3.0-or-later
// The score file under many lessons at once and under lessons killed while recording, checked
// record by record.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "colsum/colsum.h"
#include "lessonlib/score_record.h"
#include "tests/file_text.h"
#include "tests/lesson_probe.h"

namespace tutor {
namespace {

using test_support::LessonProbe;
using test_support::ReadWholeFile;
namespace score = tutor::score;

constexpr size_t kLength = score::kRecordLength;

// The records of the file by their names, failing the test for a torn file, a slot that is not
// digits or a pupil held twice.
std::map<std::string, std::string> RecordsByPupil(const std::string& bytes) {
  std::map<std::string, std::string> records;
  EXPECT_EQ(bytes.size() % kLength, 0u) << "a torn record";
  for (size_t offset = 0; offset + kLength <= bytes.size(); offset += kLength) {
    const std::string record = bytes.substr(offset, kLength);
    EXPECT_EQ(record.find_first_not_of("0123456789", score::kDigitsOffset), std::string::npos)
        << record;
    EXPECT_TRUE(
        records.emplace(record.substr(0, score::kDigitsOffset), record.substr(score::kDigitsOffset))
            .second)
        << "two records for " << record.substr(0, score::kDigitsOffset);
  }
  return records;
}

std::string NamesField(const std::string& recordName, const std::string& greetName) {
  return score::FieldText(recordName, score::kRecordNameWidth) +
         score::FieldText(greetName, score::kGreetNameWidth);
}

// Runs the body in a child process on a headless runtime of its own over the folder.
template <typename Body>
pid_t InChild(const std::filesystem::path& folder, Body body) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  int status = 0;
  try {
    auto capture = std::make_shared<HeadlessCapture>();
    Backend backend = MakeHeadlessBackend(capture, {});
    Runtime runtime(backend, folder);
    SharedBlock block;
    body(runtime, block);
  } catch (...) {
    status = 1;
  }
  ::_exit(status);
}

int Problems(int pupil, int slot) { return (pupil * 7 + slot * 3) % 20 + 1; }
int Right(int pupil, int slot) { return (pupil + slot) % (Problems(pupil, slot) + 1); }

// Eight lessons, one for each of the eight slots, released at one instant: each records the
// same shared pupils (new to the file, so the appends race too) and pupils of its own.
TEST(ScoreFileStress, EightLessonsAtOnceKeepEverySlotOfEveryPupil) {
  constexpr int kLessons = 8;
  constexpr int kSharedPupils = 61;  // a prime, so every order below is a permutation
  constexpr int kOwnPupils = 25;
  test_support::TempFolder folder;
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (int slot = 0; slot < kLessons; ++slot) {
    children.push_back(InChild(folder.path(), [&](Runtime& runtime, SharedBlock& block) {
      ::close(start[1]);
      char byte;
      (void)!::read(start[0], &byte, 1);
      const int lesson = slot / 2 + 1;
      const int modeSlot = slot % 2 + 1;
      for (int i = 0; i < kSharedPupils + kOwnPupils; ++i) {
        // Each lesson meets the shared pupils in its own order.
        const bool shared = i < kSharedPupils;
        const int pupil = shared ? (i * (2 * slot + 1) + slot) % kSharedPupils : i;
        LessonProbe probe(runtime, block, kColsumVariant);
        probe.RecordName = shared ? "Room 4" : "Lesson " + std::to_string(slot);
        probe.GreetName = "Kid" + std::to_string(pupil);
        probe.RecordLessonResult(lesson, modeSlot, Problems(pupil, slot), Right(pupil, slot));
      }
    }));
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  const auto records = RecordsByPupil(ReadWholeFile(folder.path() / "Scores.DAT"));
  EXPECT_EQ(records.size(), static_cast<size_t>(kSharedPupils + kLessons * kOwnPupils));
  for (int pupil = 0; pupil < kSharedPupils; ++pupil) {
    std::string expected;
    for (int slot = 0; slot < kLessons; ++slot) {
      expected +=
          score::EncodeCount(Problems(pupil, slot)) + score::EncodeCount(Right(pupil, slot));
    }
    const auto found = records.find(NamesField("Room 4", "Kid" + std::to_string(pupil)));
    ASSERT_TRUE(found != records.end()) << "shared pupil " << pupil << " lost";
    EXPECT_EQ(found->second, expected) << "shared pupil " << pupil;
  }
  for (int slot = 0; slot < kLessons; ++slot) {
    for (int pupil = kSharedPupils; pupil < kSharedPupils + kOwnPupils; ++pupil) {
      std::string expected(score::kDigitsLength, '0');
      expected.replace(
          static_cast<size_t>(slot) * 4, 4,
          score::EncodeCount(Problems(pupil, slot)) + score::EncodeCount(Right(pupil, slot)));
      const auto found =
          records.find(NamesField("Lesson " + std::to_string(slot), "Kid" + std::to_string(pupil)));
      ASSERT_TRUE(found != records.end()) << "pupil " << pupil << " of lesson " << slot << " lost";
      EXPECT_EQ(found->second, expected);
    }
  }
}

// What a recording lesson says before and after each result, through a pipe.
struct Report {
  int32_t done;  // 0: about to record, 1: recorded
  int32_t pupil;
  int32_t problems;
};

// Lessons recording one result after another are killed at random moments; after every kill
// each pupil's record holds the last result reported recorded, or the one being recorded when
// the kill came, and the file holds whole records only.
TEST(ScoreFileStress, LessonsKilledWhileRecordingLeaveEveryRecordWhole) {
  constexpr int kRounds = 40;
  constexpr int kPupils = 12;
  test_support::TempFolder folder;
  std::mt19937 random(12);      // fixed, so a failure shows again
  std::map<int, int> recorded;  // pupil: problems of its last reported result
  std::set<int> begun;          // pupils whose record a killed load appended, still empty
  int counter = 0;
  for (int round = 0; round < kRounds; ++round) {
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const int first = counter;
    const pid_t child = InChild(folder.path(), [&](Runtime& runtime, SharedBlock& block) {
      ::close(reports[0]);
      for (int k = first;; ++k) {
        const Report intent{0, k % kPupils, k % 99 + 1};
        (void)!::write(reports[1], &intent, sizeof intent);
        LessonProbe probe(runtime, block, kColsumVariant);
        probe.RecordName = "Room 4";
        probe.GreetName = "Kid" + std::to_string(intent.pupil);
        probe.RecordLessonResult(2, 1, intent.problems, 0);
        const Report done{1, intent.pupil, intent.problems};
        (void)!::write(reports[1], &done, sizeof done);
      }
    });
    ::close(reports[1]);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    Report report{};
    // The result being recorded when the kill came; pupil -1 while none is. Not an optional:
    // GCC 12's optimiser warns that its value may be read uninitialised.
    constexpr Report kNoneInFlight{0, -1, 0};
    Report inFlight = kNoneInFlight;
    while (::read(reports[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
      if (report.done == 0) {
        inFlight = report;
        ++counter;
      } else {
        recorded[report.pupil] = report.problems;
        inFlight = kNoneInFlight;
      }
    }
    ::close(reports[0]);

    const auto records = RecordsByPupil(ReadWholeFile(folder.path() / "Scores.DAT"));
    for (int pupil = 0; pupil < kPupils; ++pupil) {
      const auto found = records.find(NamesField("Room 4", "Kid" + std::to_string(pupil)));
      const bool flying = inFlight.pupil == pupil;
      const std::string flyingSlot = flying ? score::EncodeCount(inFlight.problems) + "00" : "";
      const std::string where =
          "round " + std::to_string(round) + ", pupil " + std::to_string(pupil);
      if (recorded.count(pupil) == 0) {
        // Before its first result, a record only from a load killed before the write-back.
        if (found == records.end()) continue;
        EXPECT_TRUE(flying || begun.count(pupil) != 0) << where << ": a record nobody began";
        const std::string slot = found->second.substr(8, 4);
        EXPECT_TRUE(slot == "0000" || slot == flyingSlot) << where << ": slot " << slot;
        if (flying && slot == flyingSlot) recorded[pupil] = inFlight.problems;
        begun.insert(pupil);
        continue;
      }
      ASSERT_TRUE(found != records.end()) << where << ": lost";
      const std::string slot = found->second.substr(8, 4);
      const std::string last = score::EncodeCount(recorded[pupil]) + "00";
      EXPECT_TRUE(slot == last || (flying && slot == flyingSlot)) << where << ": slot " << slot;
      if (flying && slot == flyingSlot) recorded[pupil] = inFlight.problems;
    }
  }
  EXPECT_GT(counter, kRounds) << "the lessons recorded something before the kills";
}

}  // namespace
}  // namespace tutor
