// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small interfaces a backend provides. The headless backend serves tests and tutorsim; the
// window backend serves pupils on the desktop (one factory, backend_factory.h, chooses between
// those two); the web backend (runtime/web) serves them in a browser.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/notices/notice_board.h"
#include "runtime/printer/print_ticket.h"
#include "runtime/screen/screen.h"
#include "runtime/sound/tune.h"

namespace tutor {

class PrintJob;

// What an on-screen key pad (the browser's, for touch screens) offers: the keys the lessons take
// (digits, Space, Enter, Esc, Backspace, Y, N), letters while a name is typed, or the teacher's
// view's keys (the arrows, Page Up and Down, Home, End, C, P, E, Y, N, Esc).
enum class KeyPadLayout { kLessonKeys, kLetters, kTeacherKeys };

class KeySource {
 public:
  virtual ~KeySource() = default;
  // "" when no key waits; otherwise one character, or two (character 0 and a code) for keys
  // without a character. Keys typed ahead come out in order. May block for at most a few
  // milliseconds. May throw RunEnded (keys used up, window closed).
  virtual std::string PollKey() = 0;
  // Keyboards ignore this; an on-screen key pad changes its keys.
  virtual void OfferKeys(KeyPadLayout) {}
};

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual double SecondsSinceMidnight() = 0;  // 0 <= t < 86400, with fractions
  // The same clock for timing a pupil's answer: a virtual clock is read without being moved on,
  // so that timing answers changes nothing a lesson shows or when.
  virtual double SecondsForTiming() { return SecondsSinceMidnight(); }
  virtual std::string Today() = 0;            // "MM-DD-YYYY"
};

enum class PresentPace {
  kWhenDue,    // show the frame if the display is due for one; never waits
  kNextFrame,  // show the frame and wait for the next display frame (animation steps)
};

// What closing the window does.
enum class CloseRule {
  kAskFirst,   // asks "Stop? (Y/N)" over the screen; Y ends the run
  kEndAtOnce,  // ends the run (a screen that only waits to be read)
};

class Display {
 public:
  virtual ~Display() = default;
  virtual void Present(const Screen& screen, PresentPace pace) = 0;
  virtual void SetCloseRule(CloseRule) {}
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Starts the notes in the background and returns at once. A tune started while another plays
  // cuts the older one off.
  virtual void PlayNotes(const std::vector<Note>& notes, const std::string& music) = 0;
  virtual void Beep() = 0;  // a short beep, also in the background
};

// Says texts aloud, one after another, in the background.
class Voice {
 public:
  virtual ~Voice() = default;
  // Queues the text behind whatever is being said and returns at once.
  virtual void Say(const std::string& text) = 0;
  // Stops what is being said and forgets what waits.
  virtual void Stop() = 0;
  // False while speech is switched off (or the sound is): the runtime then says nothing and
  // waits for nothing.
  virtual bool On() const = 0;
  // Whether something is still being said or waits to be said: the pauses wait for it.
  virtual bool Speaking() const = 0;
};

class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual void Print(const PrintJob& job) = 0;  // one whole print job
  // The jobs of one print (a worksheet and its answer page) together; what became of them is
  // on the ticket, at once or later. A printer that says no more has them printed one by one.
  virtual std::shared_ptr<const PrintTicket> Submit(const std::vector<PrintJob>& jobs);
};

enum class ImportOffer { kOffered, kWithdrawn };
// What became of a file offered to the user: left where it was made, or handed over as a
// download (the browser's folder is not one the user can open).
enum class FileOffer { kLeftInFolder, kDownloaded };

// The data folder as a backend keeps it. A desktop's is a real folder and needs none of this;
// the browser's lives in memory, copied from the browser's storage and written back to it.
class DataStore {
 public:
  virtual ~DataStore() = default;
  // Before a file of the data folder is opened under a lock: takes the store's own lock across
  // the programs that share the store and brings the folder up to date. The backend writes the
  // folder back and gives the lock up at its next call, when that file work is done.
  virtual void BeforeLockedOpen() = 0;
  // A file made in the data folder for the user to take away (a spreadsheet export).
  virtual FileOffer OfferFile(const std::filesystem::path& file) = 0;
  // While the teacher's view is open, a browser offers to add results from files of another
  // browser or computer.
  virtual void OfferImport(ImportOffer offer) = 0;
};

struct Backend {
  std::unique_ptr<KeySource> keys;
  std::unique_ptr<TimeSource> time;
  std::unique_ptr<Display> display;
  std::unique_ptr<Speaker> speaker;
  std::unique_ptr<PrintSink> printer;
  std::unique_ptr<DataStore> dataStore;  // none: the data folder is a plain folder
  std::unique_ptr<Voice> voice;  // none: nothing is said
  // Notes the display shows over the screen for a moment; shared with whoever posts them.
  std::shared_ptr<NoticeBoard> notices = std::make_shared<NoticeBoard>();
};

}  // namespace tutor
