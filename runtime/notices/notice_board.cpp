// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/notices/notice_board.h"

#include <algorithm>

namespace tutor {

// Holds one current note and the list of all posted ones under a single mutex. Current shows the
// note while untilKey_ is set or until_ lies ahead. A timed note gets 2 s plus 200 ms a word, kept
// within 3 to 8 s: ten words give 4 s.
NoticeBoard::Clock::duration NoticeBoard::ShownFor(const std::string& text) {
  const auto words = std::count(text.begin(), text.end(), ' ') + 1;
  const Clock::duration reading = std::chrono::milliseconds(200) * words + std::chrono::seconds(2);
  return std::clamp(reading, kShortestShowing, kLongestShowing);
}

void NoticeBoard::Post(std::string text) {
  const std::lock_guard<std::mutex> lock(mutex_);
  until_ = Clock::now() + ShownFor(text);
  untilKey_ = false;
  posted_.push_back(text);
  text_ = std::move(text);
}

void NoticeBoard::PostUntilKey(std::string text) {
  const std::lock_guard<std::mutex> lock(mutex_);
  untilKey_ = true;
  posted_.push_back(text);
  text_ = std::move(text);
}

void NoticeBoard::KeyTaken() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!untilKey_) return;
  untilKey_ = false;
  // An earlier Post may have left until_ in the future, which would keep this note showing.
  until_ = Clock::now();
}

std::string NoticeBoard::Current(Clock::time_point now) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return untilKey_ || now < until_ ? text_ : std::string();
}

std::vector<std::string> NoticeBoard::Posted() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return posted_;
}

}  // namespace tutor
