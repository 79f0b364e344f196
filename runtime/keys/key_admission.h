// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which typed keys a program gets: only those pressed while it was asking for keys, or a short
// moment before or after it asked. A program waiting for a key asks every few milliseconds; one
// that pauses, animates or shows a correction does not ask at all, so a key pressed then is
// dropped instead of answering the next question. Keys the program gets stay in order.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace tutor {

class KeyAdmission {
 public:
  // Milliseconds on one steady clock, the same for presses and polls.
  using Time = std::chrono::milliseconds;
  // How close to a poll a press must be. Wide enough for the gap between one digit read and the
  // next (a few milliseconds of drawing), narrow against a pause's keys.
  static constexpr Time kAskedWithin{100};
  // Keys kept while the program does not read them; more are dropped.
  static constexpr size_t kLongestQueue = 32;

  // A poll for a key begins: keys pressed shortly before it are the program's, older ones that
  // nobody asked for are dropped.
  void PollBegins(Time now);
  void PollEnds(Time now);
  void Pressed(std::string key, Time at);

  bool HasKey() const { return !admitted_.empty(); }
  std::string Take();  // the oldest admitted key, or ""

 private:
  struct PendingKey {
    std::string text;
    Time at;
  };
  void Admit(std::string key);

  std::deque<std::string> admitted_;
  std::deque<PendingKey> pending_;  // pressed while nobody asked: kept if a poll comes soon
  bool polling_ = false;
  std::optional<Time> lastPollEnd_;
};

}  // namespace tutor
