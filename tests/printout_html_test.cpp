// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's printable pages: one picture a printed page, every character at its column and
// line of the page grid, double-width characters drawn twice as wide, the text made safe.
#include "runtime/web/printout_html.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/printer/page_model.h"

namespace tutor {
namespace {

struct TextRun {
  bool doubleWidth;
  std::string x;
  std::string y;
  std::string text;
};

// The value of name="..." inside one element's opening tag.
std::string Attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const size_t at = tag.find(key);
  if (at == std::string_view::npos) return "";
  const size_t start = at + key.size();
  return std::string(tag.substr(start, tag.find('"', start) - start));
}

std::vector<TextRun> TextRuns(const std::string& html) {
  std::vector<TextRun> runs;
  for (size_t at = html.find("<text "); at != std::string::npos; at = html.find("<text ", at + 1)) {
    const size_t tagEnd = html.find('>', at);
    const size_t close = html.find("</text>", tagEnd);
    const std::string_view tag = std::string_view(html).substr(at, tagEnd - at);
    runs.push_back({Attribute(tag, "class") == "double", Attribute(tag, "x"), Attribute(tag, "y"),
                    html.substr(tagEnd + 1, close - tagEnd - 1)});
  }
  return runs;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(PrintoutHtml, PlacesEveryCharacterAtItsColumnAndLine) {
  // Line 1: "12" from column 5; line 2: "AB" double width from column 3 after "x" in column 1.
  const std::string bytes =
      "    12\r\nx \x0e"
      "AB\r\n";
  const std::string html = PrintoutHtml(LayOutPages(bytes), "facts-worksheet");
  const std::vector<TextRun> runs = TextRuns(html);
  ASSERT_EQ(runs.size(), 3u) << html;
  // 7.2 points a column, 12 a line; the baseline 2.88 points above the line's foot.
  EXPECT_FALSE(runs[0].doubleWidth);
  EXPECT_EQ(runs[0].x, "28.8 36");
  EXPECT_EQ(runs[0].y, "9.12");
  EXPECT_EQ(runs[0].text, "12");
  EXPECT_EQ(runs[1].x, "0");
  EXPECT_EQ(runs[1].y, "21.12");
  EXPECT_EQ(runs[1].text, "x");
  // Drawn at twice the width: positions halved under the scale, so "A" starts at column 3.
  EXPECT_TRUE(runs[2].doubleWidth);
  EXPECT_EQ(runs[2].x, "7.2 14.4");
  EXPECT_EQ(runs[2].text, "AB");
  EXPECT_NE(html.find("<title>facts-worksheet</title>"), std::string::npos);
}

TEST(PrintoutHtml, OnePictureForEachPrintedPage) {
  const std::string html = PrintoutHtml(LayOutPages("one\fTwo\f\fthree"), "printout");
  EXPECT_EQ(Count(html, "<svg "), 4u);  // the blank page a second form feed makes counts
  EXPECT_EQ(Count(html, "viewBox=\"0 0 576 792\""), 4u);
  EXPECT_TRUE(PrintoutHtml({}, "printout").find("<svg") == std::string::npos);
}

TEST(PrintoutHtml, MarkupCharactersAndHighBytesArePrintedAsText) {
  const std::string html = PrintoutHtml(LayOutPages("<a&b>\"\xe9"), "printout");
  const std::vector<TextRun> runs = TextRuns(html);
  ASSERT_EQ(runs.size(), 1u) << html;
  EXPECT_EQ(runs[0].text, "&lt;a&amp;b&gt;&quot;&#233;");
}

}  // namespace
}  // namespace tutor
