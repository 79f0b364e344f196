// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way to the pupils' results. Every reader and writer of them goes through a ScoreStore:
// the lessons' score routines, the timed answers, the teacher's view and adding results from
// files. Which kind serves a run is the host's choice (host/score_store_choice.h): the data
// folder's files (lessonlib/folder_score_store.h), which also serves the browser, whose backend
// keeps that folder in the browser's storage; or a class server that keeps them for the room.
//
// Failures: a store that cannot do what it is asked throws ServiceFault, with a message that
// names what failed and why in words a grown-up can act on ("Scores.DAT: cannot open: it is a
// FIFO, not a file"; a server's kind: "class server 10.0.0.5:8080: cannot be reached: timed
// out"). A lesson ends with it as with any other service's fault, and the host's fault screen
// tells the pupil and the teacher. What a store can answer in spite of a fault (a file of the
// class it could not read) it answers with a note for the screen instead.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/pupil.h"

namespace tutor::score {

// A pupil's record as a load found it.
struct LoadedRecord {
  int number = 0;      // from 1
  std::string digits;  // the 32 slot digits; a damaged slot reads as the digits of its value
};

// One recorded problem set: the record as it was loaded, and where it was written back.
struct RecordedSet {
  LoadedRecord loaded;
  int number = 0;
};

// A finished problem set of a scored mode, with everything a store that is not the folder
// needs to keep it.
struct SetResult {
  Pupil pupil;     // the names as the lesson holds them; a store keeps them as a record's fields do
  int lesson = 0;  // the score record's lesson, 1 to 4
  int modeSlot = 0;  // 1 or 2
  int problems = 0;
  int right = 0;
  std::string date;  // YYYY-MM-DD by the lesson's clock
  std::string time;  // HH:MM:SS
  // Given by a kind that may hand one set on more than once (a queue resending after a lost
  // reply), so that the one it hands it to counts it once; the lessons leave it empty and the
  // data folder does not keep it.
  std::string setId;
};

enum class AnswerMark { kWrong, kRight };

// One answer to a timed fact, for the facts each pupil knows.
struct AnswerRecord {
  std::string date;  // YYYY-MM-DD by the lesson's clock
  std::string time;  // HH:MM:SS
  Pupil pupil;
  std::string lesson;  // the program's name: "factdrill"
  int mode = 0;        // the option the set runs in: 3 do it yourself, 4 the speed drill
  int firstAddend = 0;
  int secondAddend = 0;
  std::string answer;  // as the pupil typed it
  AnswerMark mark = AnswerMark::kWrong;
  int milliseconds = 0;  // from the problem being shown to the answer's last key
};

// A pupil's timed answers as the answers' text (lessonlib/answer_log.h), oldest first; other
// pupils' lines may stand among them, and a reader leaves them out. Notes for the screen say
// what could not be read or was left out.
struct AnswersRead {
  std::string text;
  std::vector<std::string> notes;
};

// Whether this account's results can be kept, asked before a pupil starts a set.
struct KeepingCheck {
  std::vector<std::string> problems;  // one sentence each; none when all is well
  std::string advice;                 // what mends them, one sentence; "" when all is well
  // When the results are kept all the same and only new files cannot be made: one sentence
  // saying which ("New files, such as printouts and exports, cannot be made in ..."); else "".
  std::string kept;
};

// What the teacher's view reads: every pupil's record and the history of the sets.
struct ClassRecords {
  std::vector<std::string> records;  // the 54-byte records, in order; a torn tail is no pupil
  std::string history;               // the history's text, one line a set, oldest first
  std::string answers;               // the timed answers' text, one line an answer, oldest first
  // Short lines for the screen: what could not be read, what was left out or is not used.
  std::vector<std::string> notes;
  // False when a score file stands there but could not be read: its results are not "none".
  bool scoresRead = true;
};

// Results brought in from copies of a class's files (another browser's or computer's), as
// their bytes, already told apart (lessonlib/score_merge.h).
struct ImportedResults {
  std::vector<std::string> scoreFiles;
  std::vector<std::string> histories;
};

struct ImportCounts {
  int pupilsAdded = 0;     // records appended for pupils the store did not have
  int slotsFilled = 0;     // results taken into slots the store's pupil had not tried
  int resultsUpdated = 0;  // results held that gave way to a later set's, by the histories
  int historyLinesAdded = 0;
  int historyLinesLeftOut = 0;  // imported history lines that do not read as an entry
  int firstLeftOut = 0;         // the first of them, by its line in its file
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  virtual KeepingCheck CheckKeeping() = 0;

  // ---- The lessons ----
  // The pupil's record; a pupil who has none gets a new record of zeros after the last one.
  virtual LoadedRecord LoadRecord(const Pupil& pupil) = 0;
  // Writes the 32 digits into the pupil's record, changing only the slots that differ from what
  // `loaded` read (every slot when it read nothing), so a result another lesson recorded for
  // the pupil since the load stands. Returns the record's number.
  virtual int SaveRecord(const Pupil& pupil, const LoadedRecord& loaded,
                         std::string_view digits) = 0;
  // One finished problem set: its counts replace the slot of its lesson and mode slot in the
  // pupil's record, and it joins the history. A slot outside the record throws
  // std::out_of_range before anything is touched.
  virtual RecordedSet RecordSet(const SetResult& set) = 0;
  // Keeps one answer. An answer that cannot be kept never stops a lesson: the store says why on
  // standard error and the set goes on.
  virtual void RecordAnswer(const AnswerRecord& answer) = 0;
  // The pupil's answers so far, for the practice to choose from; a store that cannot read them
  // gives none and a note.
  virtual AnswersRead ReadAnswers(const Pupil& pupil) = 0;

  // ---- The teacher ----
  // Reads everything once, changing nothing: a file that cannot be read becomes a note.
  virtual ClassRecords ReadClass() = 0;
  // Adds the imported results to the store's, never taking anything away: a result held gives
  // way only to the result of a later set of the same slot (lessonlib/score_merge.h).
  virtual ImportCounts AddResults(const ImportedResults& imported) = 0;
  // The store's own files that carry a class's results to another device (the browser offers
  // them as downloads beside the spreadsheet); none for a store that keeps nothing here.
  virtual std::vector<std::filesystem::path> FilesToCarry() = 0;
};

}  // namespace tutor::score
