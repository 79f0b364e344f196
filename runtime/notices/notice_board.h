// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Short notes shown over the screen for a moment ("Sound off", where a printout went), drawn by
// the display on top of the program's picture so that the program's own screen stays as it is.
// Anyone may post: the window's own keys, the runtime, a print job finishing in the background
// on its own thread.
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace tutor {

class NoticeBoard {
 public:
  using Clock = std::chrono::steady_clock;
  // Long enough to read a line; a longer note gets more (see ShownFor).
  static constexpr Clock::duration kShortestShowing = std::chrono::seconds(3);
  static constexpr Clock::duration kLongestShowing = std::chrono::seconds(8);

  // Replaces the note shown now, if any.
  void Post(std::string text);
  // A note that stays until the pupil presses a key (what a teacher must read, such as why the
  // voice is not the one set); a later note replaces it.
  void PostUntilKey(std::string text);
  // A key was taken: a note posted until a key has had its time.
  void KeyTaken();
  // The note to show at now; "" once it has had its time.
  std::string Current(Clock::time_point now) const;
  // Every note posted so far, oldest first (what a headless run showed).
  std::vector<std::string> Posted() const;

  // How long a note of that text stays: about a second for every five words, within bounds.
  static Clock::duration ShownFor(const std::string& text);

 private:
  mutable std::mutex mutex_;
  std::string text_;
  Clock::time_point until_{};
  bool untilKey_ = false;
  std::vector<std::string> posted_;
};

}  // namespace tutor
