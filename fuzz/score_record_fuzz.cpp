// SPDX-License-Identifier: GPL-3.0-or-later
// The score record codec on any bytes: fields keep their widths, counts decode to 0-99 and
// encode back to the same digits, and an encoded record belongs to the names it was made of.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_check.h"
#include "lessonlib/score_record.h"

namespace score = tutor::score;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // Sixteen signed bits bring in negative counts and counts far above 99.
  const int count = input.ConsumeIntegral<int16_t>();
  const std::string recordName = input.ConsumeRandomLengthString(40);
  const std::string greetName = input.ConsumeRandomLengthString(20);
  // Takes whatever is left, so it has to come after the other draws.
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  // The bytes may be empty, short or overlong; the decoded fields must have their full widths all
  // the same.
  const score::ScoreRecord decoded = score::DecodeRecord(bytes);
  FUZZ_CHECK(decoded.recordName.size() == score::kRecordNameWidth);
  FUZZ_CHECK(decoded.greetName.size() == score::kGreetNameWidth);
  FUZZ_CHECK(decoded.scoreDigits.size() == score::kDigitsLength);
  FUZZ_CHECK(score::EncodeRecord(decoded).size() == score::kRecordLength);
  // Each count is two digits. The round trip is checked on the value, not on the bytes, because
  // damaged digits need not encode back to themselves.
  for (size_t offset = 0; offset < decoded.scoreDigits.size(); offset += 2) {
    const int value = score::DecodeCount(decoded.scoreDigits.substr(offset, 2));
    FUZZ_CHECK(value >= 0 && value <= 99);
    FUZZ_CHECK(score::DecodeCount(score::EncodeCount(value)) == value);
  }

  const std::string encoded = score::EncodeCount(count);
  FUZZ_CHECK(encoded.size() == 2 && encoded[0] >= '0' && encoded[0] <= '9' && encoded[1] >= '0' &&
             encoded[1] <= '9');
  // Encoding keeps the last two digits: 345 becomes "45" and reads back as 45. For negative counts
  // only the two-digit form is checked.
  if (count >= 0) FUZZ_CHECK(score::DecodeCount(encoded) == count % 100);

  const std::string record = score::EncodeRecord({recordName, greetName, std::string(32, '0')});
  FUZZ_CHECK(record.size() == score::kRecordLength);
  FUZZ_CHECK(score::RecordBelongsTo(record, recordName, greetName));
  // Names of any length must not spill into the digits, here sixteen counts of "00".
  FUZZ_CHECK(score::DecodeRecord(record).scoreDigits == std::string(32, '0'));
  return 0;
}
