// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's results from another copy of the score file and the history (a browser's download,
// a desktop's data folder) added to these, never taking anything away. Pure: the store reads and
// writes the files.
#include <string>
#include <string_view>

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

struct ScoreFileMerge {
  std::string bytes;    // the score file with the imported results added, in whole records
  int pupilsAdded = 0;  // records appended for pupils the file did not have
  int slotsFilled = 0;  // results taken into slots the file's pupil had not tried
};

// A pupil the file lacks gets the imported record appended; for a pupil in both (both names as
// the fields store them), each result slot never tried here takes the imported set, and every
// other slot stays, a damaged one too. A torn last record here reads as padded with zero bytes,
// as the lessons read it; a torn last record of the import is left out.
ScoreFileMerge MergeScoreFiles(std::string_view here, std::string_view imported);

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
