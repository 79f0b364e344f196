#pragma once
// The real clock: the local time of day and today's date.
#include "runtime/backend.h"

namespace tutor {

class LocalClock : public TimeSource {
 public:
  double SecondsSinceMidnight() override;
  std::string Today() override;
};

}  // namespace tutor
