// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real clock: the local time of day and today's date.
#include <chrono>

#include "runtime/backend.h"

namespace tutor {

class LocalClock : public TimeSource {
 public:
  // A read that follows the last one within a millisecond first sleeps for a millisecond: the
  // pauses poll the clock in a loop, and this lets the processor rest meanwhile.
  double SecondsSinceMidnight() override;
  std::string Today() override;

 private:
  std::chrono::steady_clock::time_point lastRead_{};
};

}  // namespace tutor
