// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the printout tests need around them: the PDF tools run without a shell, the words of a
// PDF page with their boxes, and environment settings that last as long as an object.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/file_text.h"

namespace tutor::test_support {

struct ToolRun {
  int status;  // exit status, -1 when it could not run or was killed
  std::string output;
};

// Runs the program found on PATH with the arguments and collects its standard output.
ToolRun RunTool(const std::vector<std::string>& arguments);
bool ToolExists(const std::string& program);

struct PdfWord {
  std::string text;
  double xMin, yMin, xMax, yMax;
};

// The words of one page (from 1) with their boxes in points from the top left.
std::vector<PdfWord> PdfPageWords(const std::filesystem::path& pdf, int page);
int PdfPageCount(const std::filesystem::path& pdf);
// The page's text laid out in rows and columns as the PDF tools see it.
std::string PdfLayoutText(const std::filesystem::path& pdf, int page);
// How many pixels of a box (in points) of a page are dark, drawn at 300 dots an inch.
int DarkPixels(const std::filesystem::path& pdf, int page, const PdfWord& box);

// Sets (or with nullopt removes) an environment variable until the object goes.
class EnvironmentSetting {
 public:
  EnvironmentSetting(std::string name, std::optional<std::string> value);
  ~EnvironmentSetting();
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace tutor::test_support
