// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/local_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace tutor {

namespace {

// localtime_r fills the caller's own struct, so no static buffer is shared between calls.
std::tm LocalTime(std::time_t seconds) {
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return parts;
}

}  // namespace

double LocalClock::SecondsSinceMidnight() {
  constexpr auto kRest = std::chrono::milliseconds(1);
  // The gap is measured on the steady clock, so setting the wall clock cannot stretch or skip the
  // pause.
  if (std::chrono::steady_clock::now() - lastRead_ < kRest) std::this_thread::sleep_for(kRest);
  lastRead_ = std::chrono::steady_clock::now();
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  const std::tm parts = LocalTime(whole);
  // The tm fields hold whole seconds only, so the remainder is added back: 01:02:03.25 gives 3600
  // + 120 + 3 + 0.25 = 3723.25.
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  const double seconds = parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec + fraction;
  // A leap second or a clock step must not leave the day's range.
  return seconds < 0.0 ? 0.0 : (seconds >= 86400.0 ? 86399.999 : seconds);
}

std::string LocalClock::Today() {
  const std::tm parts = LocalTime(std::time(nullptr));
  char text[40];
  // tm_mon counts from 0 and tm_year from 1900, so 5 March 2024 (2 and 124) becomes "03-05-2024".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", parts.tm_mon + 1, parts.tm_mday,
                parts.tm_year + 1900);
  return text;
}

}  // namespace tutor
