// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The runtime services the programs use: screen, cursor, print, clear, line, paint, pictures,
// key, tune, clock, random, printer, date, files and program start. One Runtime serves a whole
// run of the host; programs come and go on it.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/backend.h"
#include "runtime/voice/heard_rows.h"
#include "runtime/printer/printer.h"
#include "runtime/random.h"
#include "runtime/files/record_file.h"
#include "runtime/screen/screen.h"

namespace tutor {

// A line of the system-wide settings file, as the host read it at start.
struct SystemSetting {
  std::string value;
  std::string origin;  // where it stands, for messages: "/etc/tutorhub.conf:5"
};

class Runtime {
 public:
  // dataFolder holds the score file and the printouts.
  Runtime(Backend& backend, std::filesystem::path dataFolder);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  RandomService& random() { return random_; }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }

  // print: character 7 beeps and takes no cell.
  void Print(std::string_view text, LineEnd end = LineEnd::kEndLine);
  void PrintNumber(double value, LineEnd end = LineEnd::kEndLine);  // " 7 " or "-7 "
  void PrintUsing(std::string_view format, double value, LineEnd end = LineEnd::kEndLine);
  void Locate(int row, int column) { screen_.Locate(row, column); }
  // The text at (row, column), ending its line.
  void PrintAt(int row, int column, std::string_view text) {
    Locate(row, column);
    Print(text);
  }
  int CursorRow() const { return screen_.CursorRow(); }
  int CursorColumn() const { return screen_.CursorColumn(); }

  void Clear() { screen_.Clear(); }
  void Line(int x1, int y1, int x2, int y2, int colour, LineShape shape = LineShape::kLine) {
    screen_.DrawLine(x1, y1, x2, y2, colour, shape);
  }
  void Paint(int x, int y, int colour, int borderColour) {
    screen_.Paint(x, y, colour, borderColour);
  }
  void Put(const Picture& picture, int x, int y, PutAction action) {
    screen_.Put(picture, x, y, action);
  }
  Picture Capture(int x1, int y1, int x2, int y2) const { return screen_.Capture(x1, y1, x2, y2); }

  // key: never waits. Presents the screen when the display is due for a frame.
  std::string Inkey();
  // The keys an on-screen key pad offers (runtime/backend.h); real keyboards have them all.
  void OfferKeys(KeyPadLayout layout) {
    offeredKeys_ = layout;
    backend_.keys->OfferKeys(layout);
  }
  KeyPadLayout OfferedKeys() const { return offeredKeys_; }
  // The wait of every input routine: reads out the text rows that changed since the last wait
  // (top to bottom), then waits for a key; the key stops what is being said. While speech is
  // on: F8 says the question again and is no answer; a key the program ignored (the screen as
  // it was and nothing said since) brings the question back; speech turned on again during the
  // wait says the question as it stands, never what was shown while it was off.
  std::string WaitForKey();
  // Shows the screen and waits for the next display frame (one step of a slide); headless: none.
  void ShowFrame();

  // clock: seconds since midnight with fractions; presents the screen when due.
  double Timer();
  std::string Date();  // "MM-DD-YYYY"
  // Seconds since midnight for timing an answer; presents nothing and moves no virtual clock.
  double TimingClock() { return backend_.time->SecondsForTiming(); }
  double Rnd() { return random_.Next(); }
  void Randomize(double seed) { random_.Seed(seed); }

  // tune: parses the music string (ServiceFault when it is bad) and plays it in the background.
  void Play(std::string_view music);
  void Beep();

  // voice: the text as the ear wants it (runtime/voice/spoken_text.h), queued behind what is being
  // said. Nothing happens while speech is off.
  void Say(std::string_view text);
  // Says a text the screen shows on rows first to last, which the next wait then leaves out.
  void SayShown(std::string_view text, int firstRow, int lastRow);
  // Rows first to last as they stand are left out of the next wait: what they show was said
  // another way.
  void CountRowsHeard(int firstRow, int lastRow);
  void StopSpeech();
  bool SpeechOn() const { return backend_.voice && backend_.voice->On(); }
  // Lets the voice finish what it was given, waiting at most that much longer than the words
  // would take at the slowest rate (a sound device that never drains must not hang a lesson);
  // returns at once while speech is off.
  void WaitForSpeech(double beyondWordsSeconds);
  // What the screen asks now, as the voice said it: the texts said since the last key taken,
  // or the last such texts when nothing was said since.
  const std::vector<std::string>& Question() const { return question_; }
  // How long the last words may take before a program ends or hands over.
  static constexpr double kLastWordsSeconds = 3.0;

  // One print job. Between BeginPrintSet and EndPrintSet the jobs are kept and go together,
  // as one print whose files share their time and are saved whole or not at all; the ticket
  // comes from EndPrintSet then, and this returns none.
  std::shared_ptr<const PrintTicket> SubmitPrintJob(const PrintJob& job);
  void BeginPrintSet();
  std::shared_ptr<const PrintTicket> EndPrintSet();

  // Shows a short note over the screen for a few seconds; the program's screen stays as it is.
  void ShowNotice(std::string text) { backend_.notices->Post(std::move(text)); }
  // What closing the window does from now on (asking first, unless told otherwise).
  void SetCloseRule(CloseRule rule) { backend_.display->SetCloseRule(rule); }

  // preferredSpelling: the spelling used whenever it stands in the folder (the name itself when
  // empty); of other spellings only the first in byte order, when it does not.
  RecordFile OpenRecordFile(std::string_view name, int recordLength,
                            FileLock lock = FileLock::kNone,
                            std::string_view preferredSpelling = {});
  // How long a locked open waits for another process (tests shorten it).
  void SetRecordLockWait(std::chrono::milliseconds wait) { recordLockWait_ = wait; }

  // Brings a data folder the backend keeps in memory (the browser's) up to date, for reading
  // more than one file of it; nothing on the desktop.
  void RefreshDataFolder();
  // Whether the browser offers to add results from files (runtime/backend.h).
  void OfferImport(ImportOffer offer);
  // A file just made in the data folder for the user to take away: the browser offers it as a
  // download; on the desktop it stays where it is.
  FileOffer OfferFile(const std::filesystem::path& file);
  // The settings file's line of that name; nullptr when it is not set (tests set what they need).
  const SystemSetting* FindSystemSetting(std::string_view name) const {
    const auto found = systemSettings_.find(std::string(name));
    return found == systemSettings_.end() ? nullptr : &found->second;
  }
  void SetSystemSetting(std::string name, SystemSetting setting) {
    systemSettings_[std::move(name)] = std::move(setting);
  }

  // A number a program keeps for the rest of the run, across program switches, under a name of
  // its own (tutorhub's count of wrong teacher codes); 0 until set.
  double& RunNote(std::string_view name) { return runNotes_[std::string(name)]; }

  // programs
  [[noreturn]] void StartProgram(std::string_view name);  // throws ProgramSwitch
  [[noreturn]] void EndProgram();                         // throws ProgramEnd

 private:
  Backend& backend_;
  std::filesystem::path dataFolder_;
  Screen screen_;
  RandomService random_;
  std::chrono::milliseconds recordLockWait_ = kDefaultLockWait;
  std::map<std::string, double> runNotes_;
  std::map<std::string, SystemSetting> systemSettings_;
  std::optional<std::vector<PrintJob>> printSet_;
  void NoteSaid(const std::string& said);
  void GiveVoice(const std::string& said);
  void SayQuestion();
  bool ScreenAsAtLastKey() const;

  HeardRows heardRows_;
  std::string typedSinceWait_;  // keys the pupil typed since the last wait began
  std::vector<std::string> question_;
  // How long the texts given to the voice since it was last found silent take at most.
  double wordsGivenSeconds_ = 0;
  bool saidSinceKey_ = false;  // the texts of question_ came after the last key taken
  bool keyTaken_ = false;
  Framebuffer pixelsAtKey_{};
  TextRows textAtKey_;
  KeyPadLayout offeredKeys_ = KeyPadLayout::kLessonKeys;
};

// While one lives, a browser offers to add results from files: the teacher's view is open.
class ImportOffered {
 public:
  explicit ImportOffered(Runtime& runtime) : runtime_(runtime) {
    runtime_.OfferImport(ImportOffer::kOffered);
  }
  ~ImportOffered() { runtime_.OfferImport(ImportOffer::kWithdrawn); }
  ImportOffered(const ImportOffered&) = delete;
  ImportOffered& operator=(const ImportOffered&) = delete;

 private:
  Runtime& runtime_;
};

// While one lives, an on-screen key pad offers those keys (letters while a name is typed, the
// teacher's while the teacher's view is open); then again the keys it offered before.
class KeysOffered {
 public:
  KeysOffered(Runtime& runtime, KeyPadLayout layout)
      : runtime_(runtime), before_(runtime.OfferedKeys()) {
    runtime_.OfferKeys(layout);
  }
  ~KeysOffered() { runtime_.OfferKeys(before_); }
  KeysOffered(const KeysOffered&) = delete;
  KeysOffered& operator=(const KeysOffered&) = delete;

 private:
  Runtime& runtime_;
  KeyPadLayout before_;
};

}  // namespace tutor
