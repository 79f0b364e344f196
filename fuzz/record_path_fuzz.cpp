// SPDX-License-Identifier: GPL-3.0-or-later
// The whole record path on any score file bytes, pupil names and file name spellings: a result
// changes the pupil's own record (found, or appended after every record, a torn one counted)
// in the file every spelling reaches (Scores.DAT whenever it is there, else the first in byte
// order), and no other byte; a second load finds the same record and changes nothing.
//
// Input: byte 0 chooses the spellings present (bits 0-2) and whether they hold the same bytes
// (bit 3); byte 1 the slot; bytes 2 and 3 the counts; then the record name and the greeting
// name, each ended by a line feed; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "colsum/colsum.h"
#include "fuzz/fuzz_check.h"
#include "lessonlib/score_record.h"
#include "tests/lesson_probe.h"

namespace {

using namespace tutor;
using test_support::LessonProbe;
namespace score = tutor::score;

constexpr size_t kLength = score::kRecordLength;
// In byte order; the first present one is the file every spelling reaches, unless Scores.DAT is.
constexpr const char* kSpellings[] = {"SCORES.dat", "Scores.DAT", "scores.DAT"};

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Take(std::string_view& rest, size_t most) {
  const size_t end = std::min(rest.find('\n'), std::min(most, rest.size()));
  std::string taken(rest.substr(0, end));
  rest.remove_prefix(std::min(rest.size(), end + 1));
  return taken;
}

// The first record of the bytes, whole or torn, holding the names; 0 when none.
int64_t FirstRecordOf(const std::string& bytes, const std::string& recordName,
                      const std::string& greetName) {
  for (size_t offset = 0, number = 1; offset < bytes.size(); offset += kLength, ++number) {
    std::string record = bytes.substr(offset, kLength);
    record.resize(kLength, '\0');
    if (score::RecordBelongsTo(record, recordName, greetName)) return static_cast<int64_t>(number);
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static test_support::HeadlessRig rig;
  if (size < 4) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const auto present = static_cast<unsigned char>(rest[0]) & 7u;
  const bool sameBytes = (static_cast<unsigned char>(rest[0]) & 8u) != 0;
  const int lessonNumber = 1 + (static_cast<unsigned char>(rest[1]) & 3);
  const int modeSlot = 1 + ((static_cast<unsigned char>(rest[1]) >> 2) & 1);
  const int problems = static_cast<unsigned char>(rest[2]) % 100;
  const int right = static_cast<unsigned char>(rest[3]) % 100;
  rest.remove_prefix(4);
  const std::string recordName = Take(rest, 24);
  const std::string greetName = Take(rest, 12);
  const std::string file(rest.substr(0, 64 * kLength));

  const std::filesystem::path& folder = rig.folder.path();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove(entry);
  std::map<std::string, std::string> before;
  const char* reached = "Scores.DAT";
  for (int i = 2; i >= 0; --i) {
    if ((present & (1u << i)) == 0) continue;
    reached = kSpellings[i];
    before[kSpellings[i]] = sameBytes || before.empty() ? file : file.substr(0, file.size() / 2);
    std::ofstream(folder / kSpellings[i], std::ios::binary) << before[kSpellings[i]];
  }
  if ((present & 2u) != 0) reached = "Scores.DAT";
  const std::string old = before[reached];

  rig.block = SharedBlock{};
  LessonProbe lesson(rig, kColsumVariant);
  lesson.RecordName = recordName;
  lesson.GreetName = greetName;
  lesson.RecordLessonResult(lessonNumber, modeSlot, problems, right);

  for (const auto& [spelling, bytes] : before) {
    if (spelling != reached) FUZZ_CHECK(ReadBytes(folder / spelling) == bytes);
  }
  const std::string now = ReadBytes(folder / reached);
  const int64_t found = FirstRecordOf(old, recordName, greetName);
  const int64_t held = static_cast<int64_t>((old.size() + kLength - 1) / kLength);
  FUZZ_CHECK(lesson.RecordNumber == (found > 0 ? found : held + 1));
  const size_t start = static_cast<size_t>(lesson.RecordNumber - 1) * kLength;
  FUZZ_CHECK(now.size() == std::max(old.size(), start + kLength));
  for (size_t i = 0; i < now.size(); ++i) {
    if (i >= start && i < start + kLength) continue;
    FUZZ_CHECK(now[i] == (i < old.size() ? old[i] : '\0'));
  }
  const std::string record = now.substr(start, kLength);
  FUZZ_CHECK(score::RecordBelongsTo(record, recordName, greetName));
  const std::string digits = record.substr(score::kDigitsOffset);
  FUZZ_CHECK(digits.find_first_not_of("0123456789") == std::string::npos);
  const auto slot = static_cast<size_t>(score::SlotOffset(lessonNumber, modeSlot));
  FUZZ_CHECK(digits.substr(slot, 4) == score::EncodeCount(problems) + score::EncodeCount(right));
  // The other slots as the record held them, damaged ones read as their values.
  std::string stored = found > 0 ? old.substr(start, kLength) : std::string();
  stored.resize(kLength, '\0');
  for (size_t offset = 0; offset < digits.size(); offset += 2) {
    if (offset / 4 == slot / 4) continue;
    const std::string slotHeld = stored.substr(score::kDigitsOffset + offset, 2);
    FUZZ_CHECK(digits.substr(offset, 2) == score::EncodeCount(score::DecodeCount(slotHeld)));
  }

  LessonProbe again(rig, kColsumVariant);
  again.RecordName = recordName;
  again.GreetName = greetName;
  again.LoadScoreRecord();
  FUZZ_CHECK(again.RecordNumber == lesson.RecordNumber);
  FUZZ_CHECK(ReadBytes(folder / reached) == now);
  return 0;
}
