// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/keys/key_admission.h"

namespace tutor {

// A press made during a poll or at most 100 ms after one is admitted at once; other presses wait
// in pending_ until the next poll admits or drops them.
void KeyAdmission::PollBegins(Time now) {
  polling_ = true;
  for (PendingKey& key : pending_) {
    if (now - key.at <= kAskedWithin) Admit(std::move(key.text));
  }
  pending_.clear();
}

void KeyAdmission::PollEnds(Time now) {
  polling_ = false;
  lastPollEnd_ = now;
}

void KeyAdmission::Pressed(std::string key, Time at) {
  // lastPollEnd_ is empty until a first poll has ended, so it is tested before it is read.
  if (polling_ || (lastPollEnd_ && at - *lastPollEnd_ <= kAskedWithin)) {
    Admit(std::move(key));
  } else if (pending_.size() < kLongestQueue) {
    pending_.push_back(PendingKey{std::move(key), at});
  }
}

std::string KeyAdmission::Take() {
  if (admitted_.empty()) return "";
  std::string key = std::move(admitted_.front());
  admitted_.pop_front();
  return key;
}

void KeyAdmission::Admit(std::string key) {
  if (admitted_.size() < kLongestQueue) admitted_.push_back(std::move(key));
}

}  // namespace tutor
