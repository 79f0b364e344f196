// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's results from another copy of the score file and the history (a browser's download,
// a desktop's data folder) added to these, never taking anything away. Pure: the store reads and
// writes the files.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tutor::score {

// True when every whole record holds printable names and a digit or a blank in each place of
// its results: a score file, not some other file picked by mistake.
bool LooksLikeScoreFile(std::string_view bytes);
// True when the text begins with the history's header line (after a byte-order mark, which a
// spreadsheet may put first).
bool LooksLikeHistory(std::string_view text);
// True when the text begins with the history's header with semicolons between the fields, as a
// spreadsheet set for a comma-decimal language saves it.
bool LooksLikeHistoryWithSemicolons(std::string_view text);

// When the results a pupil's slot can hold were recorded, as histories tell: for a pupil, a slot
// and the two counts in it, the newest moment a set with those counts ended. The slot holds no
// date of its own, so this is all that tells an older result from a newer one.
class ResultDates {
 public:
  // Takes every entry of a history's text whose date and time are written as the lessons write
  // them.
  void Add(std::string_view history);
  // The newest moment ("YYYY-MM-DD HH:MM:SS") of a set with the counts `slot` holds, for the
  // pupil of those name fields (the record's first 22 bytes) and the slot at `slotOffset` of
  // the record; none when no entry holds such a set.
  std::optional<std::string_view> Of(std::string_view nameFields, size_t slotOffset,
                                     std::string_view slot) const;

 private:
  std::unordered_map<std::string, std::string> newest_;
};

// The histories that date the results of a merge.
struct ResultHistories {
  ResultDates here;  // the history here before the import: dates the results held here
  ResultDates all;   // that and every imported history: dates what the imports bring
};

struct ScoreFileMerge {
  std::string bytes;       // the score file with the imported results added, in whole records
  int pupilsAdded = 0;     // records appended for pupils the file did not have
  int slotsFilled = 0;     // results taken into slots the file's pupil had not tried
  int resultsUpdated = 0;  // results held here that gave way to a later set's
};

// A pupil the file lacks gets the imported record appended. For a pupil in both (both names as
// the fields store them), each slot never tried here takes the imported set, and a slot that
// holds a result takes the imported one only when the histories date both and the imported
// set ended later: a result here that no history line here dates (its history lost, or written
// by hand) stays, and so does a damaged slot, which no line dates. Of two imports' dated sets
// for one slot the later is kept, whichever import comes first; a slot counts once, as filled
// or as updated, however many imports change it. A torn last record here reads as padded with
// zero bytes, as the lessons read it; a torn last record of an import is left out.
ScoreFileMerge MergeScoreFiles(std::string_view here, const std::vector<std::string_view>& imported,
                               const ResultHistories& histories = {});

struct HistoryMerge {
  std::string text;  // the history with the imported lines it lacked, in date and time order
  int linesAdded = 0;
  int linesLeftOut = 0;  // imported lines that do not read as an entry
  int firstLeftOut = 0;  // the first of them, counted from 1 as an editor counts lines
};

// The header line once, then every line here and each imported entry it lacks, sorted by their
// date and time (lines of the same moment keep their order). Imported lines that do not read as
// an entry (a quote left open, a field missing) are left out and counted.
HistoryMerge MergeHistories(std::string_view here, std::string_view imported);

}  // namespace tutor::score
