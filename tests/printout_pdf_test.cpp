// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF of a whole addition-worksheet job, read back with the PDF tools: its pages, every
// problem at its columns, double width twice as wide, the paper and its margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/number_text.h"
#include "runtime/printout/module/page_pdf.h"
#include "runtime/printout/module/paper_size.h"
#include "runtime/printout/printout_folder.h"
#include "tests/headless_rig.h"
#include "tests/printout_tools.h"
#include "tests/sample_print_jobs.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::DarkPixels;
using test_support::EnvironmentSetting;
using test_support::PdfPageWords;
using test_support::PdfWord;

class FileSink : public ByteSink {
 public:
  // An ofstream that cannot open its file does not throw; it is left in a failed state, and the
  // first Write then returns false.
  explicit FileSink(const std::filesystem::path& name) : file_(name, std::ios::binary) {}
  bool Write(const unsigned char* data, size_t size) override {
    file_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed stream stays failed, so once one write has gone wrong the later ones report false
    // too.
    return static_cast<bool>(file_);
  }

 private:
  std::ofstream file_;
};

// The sink closes its file when this function returns, so the PDF is complete on disk before a
// tool opens the path.
std::filesystem::path WritePdf(const std::filesystem::path& folder, const std::string& name,
                               const std::string& bytes, const PaperSize& paper) {
  const std::filesystem::path pdf = folder / (name + ".pdf");
  FileSink sink(pdf);
  WritePagesAsPdf(LayOutPages(bytes), paper, name, sink);
  return pdf;
}

// Sizes are in points, 72 to the inch: 612 by 792 is 8.5 by 11 inches, and 595.276 is the 210 mm
// width of A4.
const PaperSize kLetter{"letter", 612, 792};
const PaperSize kA4{"a4", 595.276, 841.89};

bool HavePdfTools() {
  return test_support::ToolExists("pdftotext") && test_support::ToolExists("pdftoppm");
}

// Gives the first match, or nullptr when there is none. The pointer leads into the caller's
// vector, so that vector must outlive it unchanged.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const std::string& text) {
  const auto found =
      std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == text; });
  return found == words.end() ? nullptr : &*found;
}

// Five digits give "#,#####", seven places, enough for "12,345" and a blank before it. The count
// must be at least 1, because one less is converted to an unsigned length.
std::string AddendFormat(int digitCount) {
  return "#,#" + std::string(static_cast<size_t>(digitCount - 1), '#');
}

// An 18-problem sheet of the widest problems: five digits, four addends.
class SumsheetPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body is then not run, so no test sees the empty
    // job and path.
    if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdftoppm) is not installed";
    job = test_support::SumsheetJob(sheet, "12-20-2026").Bytes();
    pdf = WritePdf(folder.path(), "sheet", job, kLetter);
  }

  test_support::SumsheetProblems sheet = test_support::SampleSumsheetProblems(5, 4, 18);
  test_support::TempFolder folder;
  std::string job;
  std::filesystem::path pdf;
};

TEST_F(SumsheetPdf, HasOnePageAFormFeed) {
  // The counts agree only if a form feed closes its page: what follows the last one must not
  // become a further, blank sheet.
  EXPECT_EQ(test_support::PdfPageCount(pdf), std::count(job.begin(), job.end(), '\x0c'));
  const std::string fonts = test_support::RunTool({"pdffonts", pdf.string()}).output;
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
}

TEST_F(SumsheetPdf, EveryProblemStandsAtItsColumnsOnItsLines) {
  const std::vector<PdfWord> words = PdfPageWords(pdf, 1);
  // The title starts in column 1 of line 1 in double width: it gives the grid on the page.
  const PdfWord* title = FindWord(words, "ADDITION");
  ASSERT_NE(title, nullptr);
  const double left = title->xMin;
  // The title word has eight letters, so an eighth of its width is one double-width column.
  // Measuring the grid on the page itself lets the checks hold even when the page is shrunk to fit
  // the paper.
  const double doubleColumn = (title->xMax - title->xMin) / 8;
  // Half a double-width column is a normal one. At full size that is 7.2 points, and 7.2 * 10 / 6
  // gives the 12 points of a line.
  const double line = doubleColumn / 2 * 10 / 6;  // 10 characters and 6 lines an inch
  const int addends = sheet.addendCount;
  const std::string addendFormat = AddendFormat(sheet.digitCount);
  for (size_t j = 0; j < sheet.problems.size(); ++j) {
    const int block = static_cast<int>(j / 3);
    // Problems stand three abreast, 12 double-width columns apart, and this is the column where
    // one ends. With five digits they end at 9, 21 and 33; the fifth problem, j = 4, is the middle
    // one of the second block.
    const int lastColumn = sheet.digitCount + 4 + 12 * static_cast<int>(j % 3);
    // One turn more than there are addends: the last row is the rule of dashes under the problem.
    for (int k = 0; k <= addends; ++k) {
      const bool rule = k == addends;
      // The last addend carries the plus sign. For five digits its format is "+##,#####", nine
      // places, exactly as wide as the rule.
      std::string text = rule ? std::string(static_cast<size_t>(sheet.digitCount + 4), '-')
                              : FormatHashes(k == addends - 1 ? "+#" + addendFormat : addendFormat,
                                             sheet.problems[j][static_cast<size_t>(k)]);
      // Words read from a PDF have no blanks around them. The padding is still checked, because
      // the right edge is compared below.
      text.erase(0, text.find_first_not_of(' '));
      // The first addend is 8 lines below the title. With four addends a block takes 8 lines, so
      // the second block starts 16 lines below it.
      const double top = title->yMin + (8 + block * (addends + 4) + k) * line;
      // The same text can occur more than once on the sheet, as the rules do, so a word counts
      // only if its top and its right edge are in place too.
      const auto at = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
        return w.text == text && std::abs(w.yMin - top) < 1 &&
               std::abs(w.xMax - (left + lastColumn * doubleColumn)) < 0.5;
      });
      EXPECT_NE(at, words.end()) << "problem " << j + 1 << " row " << k + 1 << ": " << text;
    }
  }
}

TEST_F(SumsheetPdf, AnswerLinesReadInOrder) {
  std::istringstream text(test_support::PdfLayoutText(pdf, 2));
  std::vector<std::vector<std::string>> answerLines;
  for (std::string row; std::getline(text, row);) {
    std::istringstream tokens(row);
    std::vector<std::string> words;
    for (std::string word; tokens >> word;) words.push_back(word);
    // A dash as the second word marks an answer row; titles and empty rows drop out here.
    if (words.size() > 1 && words[1] == "-") answerLines.push_back(words);
  }
  ASSERT_EQ(answerLines.size(), sheet.problems.size() / 2);
  for (size_t line = 0; line < answerLines.size(); ++line) {
    std::vector<std::string> expected;
    // Two answers share a line: the first holds problems 1 and 2, the ninth 17 and 18.
    for (size_t j : {2 * line, 2 * line + 1}) {
      // The sum is the last number of a problem. The addends' format is wide enough for it: four
      // times 99,999 is 399,996, which fills the seven places.
      std::string sum = FormatHashes(AddendFormat(sheet.digitCount), sheet.problems[j].back());
      sum.erase(0, sum.find_first_not_of(' '));
      expected.insert(expected.end(), {std::to_string(j + 1), "-", sum});
    }
    EXPECT_EQ(answerLines[line], expected);
  }
}

TEST_F(SumsheetPdf, DoubleWidthIsTwiceAsWideNotSpacedOut) {
  // The worksheet's title is double width, the answer page's the same words in normal width.
  const std::vector<PdfWord> first = PdfPageWords(pdf, 1);
  const std::vector<PdfWord> second = PdfPageWords(pdf, 2);
  const PdfWord* wide = FindWord(first, "WORKSHEET");
  const PdfWord* normal = FindWord(second, "WORKSHEET");
  ASSERT_TRUE(wide && normal);
  EXPECT_NEAR((wide->xMax - wide->xMin) / (normal->xMax - normal->xMin), 2.0, 0.01);
  // Equal heights show that the letters are stretched sideways only, not set in a larger size.
  EXPECT_NEAR(wide->yMax - wide->yMin, normal->yMax - normal->yMin, 0.01);
  // Letters spaced out would leave the ink of the normal ones; drawn wide they have twice as much.
  const double ink = static_cast<double>(DarkPixels(pdf, 1, *wide)) / DarkPixels(pdf, 2, *normal);
  EXPECT_NEAR(ink, 2.0, 0.25);
}

struct PaperCase {
  const char* name;
  PaperSize paper;
};

void PrintTo(const PaperCase& c, std::ostream* out) { *out << c.name; }

class PdfPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PdfPaper, PageIsThePaperAndNothingPrintsInItsMargins) {
  if (!HavePdfTools()) GTEST_SKIP() << "poppler-utils (pdftotext, pdftoppm) is not installed";
  const PaperSize& paper = GetParam().paper;
  // Ink in the four corners of the 80-column, 66-line page.
  std::string bytes = "W" + std::string(78, ' ') + "W\r\n";
  for (int line = 2; line < kPageLines; ++line) bytes += "\r\n";
  // The g reaches below the baseline, so it tests the bottom margin harder than a capital would.
  // No line end follows, which keeps the job on one page.
  bytes += "g" + std::string(78, ' ') + "g";
  test_support::TempFolder folder;
  const std::filesystem::path pdf = WritePdf(folder.path(), "corners", bytes, paper);
  const std::string info = test_support::RunTool({"pdfinfo", pdf.string()}).output;
  std::ostringstream size;
  // A stream writes six significant digits by default, enough for 595.276 in full.
  size << "Page size:       " << paper.widthPoints << " x " << paper.heightPoints << " pts";
  EXPECT_NE(info.find(size.str()), std::string::npos) << info;

  const double w = paper.widthPoints, h = paper.heightPoints, quarterInch = 18;
  // Without this check a blank page would pass the margin checks below.
  EXPECT_GT(DarkPixels(pdf, 1, PdfWord{"", 0, 0, w, h}), 0);
  // PdfWord serves as a plain rectangle here: left, top, right and bottom in points, with y
  // counted from the top of the page.
  for (const PdfWord& margin :
       {PdfWord{"top", 0, 0, w, quarterInch}, PdfWord{"bottom", 0, h - quarterInch, w, h},
        PdfWord{"left", 0, 0, quarterInch, h}, PdfWord{"right", w - quarterInch, 0, w, h}}) {
    EXPECT_EQ(DarkPixels(pdf, 1, margin), 0) << margin.text;
  }
  // Ten characters an inch across, shrunk only as far as the paper less its margins needs.
  const std::vector<PdfWord> words = PdfPageWords(pdf, 1);
  ASSERT_EQ(words.size(), 4u);
  // Letter is held back by its height: 756 / 792 is about 0.955, so 576 points of text shrink to
  // about 550. A4 is held back by its width: 559.276 / 576 is about 0.971.
  const double scale = std::min({1.0, (w - 2 * quarterInch) / 576, (h - 2 * quarterInch) / 792});
  EXPECT_NEAR(words[1].xMax - words[0].xMin, 80 * 7.2 * scale, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Papers, PdfPaper,
                         ::testing::Values(PaperCase{"Letter", kLetter}, PaperCase{"A4", kA4}),
                         test_support::CaseName());

struct PaperSettingCase {
  const char* name;
  std::optional<std::string> papersize;  // the PAPERSIZE variable
  const char* paper;
  double width, height;
};

void PrintTo(const PaperSettingCase& c, std::ostream* out) { *out << c.name; }

class SystemPaper : public ::testing::TestWithParam<PaperSettingCase> {};

TEST_P(SystemPaper, FollowsTheSystemSetting) {
  const PaperSettingCase& c = GetParam();
  test_support::TempFolder folder;
  // No settings file: only the variable speaks.
  EnvironmentSetting conf("PAPERCONF", (folder.path() / "no-papersize").string());
  // The variable has to be in place before SystemPaperSize is called.
  EnvironmentSetting size("PAPERSIZE", c.papersize);
  const PaperSize paper = SystemPaperSize();
  EXPECT_EQ(paper.name, c.paper);
  // Half a point of tolerance lets the table give rounded sizes, such as 595.3 for 595.276.
  EXPECT_NEAR(paper.widthPoints, c.width, 0.5);
  EXPECT_NEAR(paper.heightPoints, c.height, 0.5);
}

// The last two cases fix the fallback: with no setting, or with a name that is no paper, the
// answer is letter and not a fault.
INSTANTIATE_TEST_SUITE_P(
    Settings, SystemPaper,
    ::testing::Values(PaperSettingCase{"A4", "a4", "a4", 595.3, 841.9},
                      PaperSettingCase{"Letter", "letter", "letter", 612, 792},
                      PaperSettingCase{"NoneSetIsLetter", std::nullopt, "letter", 612, 792},
                      PaperSettingCase{"UnknownIsLetter", "napkin", "letter", 612, 792}),
    test_support::CaseName());

}  // namespace
}  // namespace tutor
