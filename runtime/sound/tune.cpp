// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/sound/tune.h"

#include <cctype>
#include <cmath>
#include <string>

#include "runtime/control.h"

namespace tutor {

namespace {

// Parses a music string in one left-to-right pass and converts semitone numbers to frequencies.
// The parser's position moves past each command letter and then its number or mode, while the
// current note length carries over from one N to the next. Any fault ends the parse with a
// ServiceFault, so no partial tune is returned.
constexpr double kWholeNoteSeconds = 2.0;  // 120 quarter notes a minute
constexpr int kDefaultNoteLength = 4;      // quarter notes until an "L" says otherwise
constexpr int kLongestNoteLength = 1;
constexpr int kShortestNoteLength = 64;
constexpr int kHighestSemitone = 84;
constexpr int kMiddleC = 37;
constexpr double kMiddleCHertz = 261.63;

class TuneParser {
 public:
  explicit TuneParser(std::string_view music) : music_(music) {}

  std::vector<Note> Parse() {
    std::vector<Note> notes;
    int noteLength = kDefaultNoteLength;
    // Blanks are skipped before each bounds test, so trailing ones end the loop instead of being
    // read as a command.
    for (SkipBlanks(); position_ < music_.size(); SkipBlanks()) {
      const size_t commandAt = position_;
      const char command = Upper(music_[position_++]);
      if (command == 'L') {
        noteLength = ReadNumber(command, kLongestNoteLength, kShortestNoteLength);
      } else if (command == 'N') {
        const int semitone = ReadNumber(command, 0, kHighestSemitone);
        // At the default length of 4 a note lasts 2.0 / 4 = 0.5 s. The lower limit of 1 on L rules
        // out division by zero.
        notes.push_back(Note{semitone, kWholeNoteSeconds / noteLength});
      } else if (command == 'M') {
        ReadPlayMode();
      } else {
        Fail("unknown command \"" + std::string(1, music_[commandAt]) + "\"", commandAt);
      }
    }
    return notes;
  }

 private:
  static char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void SkipBlanks() {
    while (position_ < music_.size() && music_[position_] == ' ') ++position_;
  }

  // "MB" (background) and "MF" (foreground) choose how the tune plays; both give no notes.
  void ReadPlayMode() {
    const size_t modeAt = position_ - 1;
    if (position_ < music_.size()) {
      const char mode = Upper(music_[position_]);
      if (mode == 'B' || mode == 'F') {
        ++position_;
        return;
      }
    }
    // substr stops at the end of the string, so a lone "M" is quoted by itself.
    Fail("unknown command \"" + std::string(music_.substr(modeAt, 2)) + "\"", modeAt);
  }

  int ReadNumber(char command, int lowest, int highest) {
    SkipBlanks();
    const size_t numberAt = position_;
    long value = 0;
    while (position_ < music_.size() && IsDigit(music_[position_])) {
      // Stops growing once past highest, so a long run of digits cannot overflow: with a limit of
      // 84, "99999" stays at 99 and is refused below. The remaining digits are still consumed for
      // the message.
      if (value <= highest) value = value * 10 + (music_[position_] - '0');
      ++position_;
    }
    if (position_ == numberAt) {
      Fail(std::string(1, command) + " needs a number", numberAt);
    }
    if (value < lowest || value > highest) {
      Fail(std::string(1, command) + " " +
               std::string(music_.substr(numberAt, position_ - numberAt)) + " is out of range " +
               std::to_string(lowest) + " to " + std::to_string(highest),
           numberAt);
    }
    return static_cast<int>(value);
  }

  [[noreturn]] void Fail(const std::string& what, size_t at) const {
    // Positions are counted from 1 in the message.
    throw ServiceFault("tune \"" + std::string(music_) + "\": " + what + " at position " +
                       std::to_string(at + 1));
  }

  // Not a copy: the caller's characters must outlive the parser.
  std::string_view music_;
  size_t position_ = 0;
};

}  // namespace

double SemitoneHertz(int semitone) {
  if (semitone <= 0) return 0;
  // Twelve semitones double the frequency: 49 gives 261.63 * 2 = 523.26 Hz.
  return kMiddleCHertz * std::pow(2.0, (semitone - kMiddleC) / 12.0);
}

std::vector<Note> ParseTune(std::string_view music) { return TuneParser(music).Parse(); }

}  // namespace tutor
