// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/printout_tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Runs the PDF command line tools as child processes and turns their output into words, page
// counts, text and pixel counts. The PDF readers go through RunTool, which passes arguments
// directly to the program and returns its standard output with a status. Most read that output as
// text, while the pixel count has the tool write a picture file and reads it back.
// EnvironmentSetting stands apart: it changes a variable of this process, which tools started
// meanwhile inherit through environ.
extern char** environ;

namespace tutor::test_support {

ToolRun RunTool(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, ""};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The pointers refer to the caller's strings, which outlive the spawn. The cast is there because
  // posix_spawnp takes pointers to non-const characters, though it does not change them.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before reading starts, or the read loop would never
  // see the end of the output.
  close(pipeEnds[1]);
  std::string output;
  char buffer[4096];
  // The output is drained before the wait below. A child that filled the pipe would otherwise
  // block on writing while the parent waited for it to exit.
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<size_t>(got));
  }
  close(pipeEnds[0]);
  if (spawned != 0) return {-1, ""};
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

bool ToolExists(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

namespace {

double Attribute(const std::string& tag, const std::string& name) {
  const size_t at = tag.find(name + "=\"");
  // Skips the name, the equals sign and the quote; stod then stops at the closing quote. A missing
  // attribute gives 0.
  return at == std::string::npos ? 0 : std::stod(tag.substr(at + name.size() + 2));
}

}  // namespace

std::vector<PdfWord> PdfPageWords(const std::filesystem::path& pdf, int page) {
  const std::string number = std::to_string(page);
  const ToolRun run =
      RunTool({"pdftotext", "-bbox", "-f", number, "-l", number, pdf.string(), "-"});
  std::vector<PdfWord> words;
  const std::string open = "<word ", close = "</word>";
  for (size_t at = run.output.find(open); at != std::string::npos;
       at = run.output.find(open, at + 1)) {
    const size_t textStart = run.output.find('>', at) + 1;
    const size_t textEnd = run.output.find(close, textStart);
    const std::string tag = run.output.substr(at, textStart - at);
    words.push_back(PdfWord{run.output.substr(textStart, textEnd - textStart),
                            Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                            Attribute(tag, "yMax")});
  }
  return words;
}

int PdfPageCount(const std::filesystem::path& pdf) {
  const std::string info = RunTool({"pdfinfo", pdf.string()}).output;
  const size_t at = info.find("Pages:");
  // Skips the six characters of the label; stoi passes over the blanks before the number.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string PdfLayoutText(const std::filesystem::path& pdf, int page) {
  const std::string number = std::to_string(page);
  return RunTool({"pdftotext", "-layout", "-f", number, "-l", number, pdf.string(), "-"}).output;
}

int DarkPixels(const std::filesystem::path& pdf, int page, const PdfWord& box) {
  // PDF points are 72 to the inch, so a box 36 points wide becomes 150 dots.
  constexpr double kDotsPerPoint = 300.0 / 72;
  const auto dots = [](double points) {
    return std::to_string(std::lround(points * kDotsPerPoint));
  };
  const std::filesystem::path picture = pdf.parent_path() / ("dark-" + std::to_string(page));
  const std::string number = std::to_string(page);
  RunTool({"pdftoppm", "-gray", "-r", "300", "-f", number, "-l", number, "-singlefile", "-x",
           dots(box.xMin), "-y", dots(box.yMin), "-W", dots(box.xMax - box.xMin), "-H",
           dots(box.yMax - box.yMin), pdf.string(), picture.string()});
  const std::string pgm = ReadWholeFile(picture.string() + ".pgm");
  std::istringstream header(pgm);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  if (magic != "P5" || width <= 0 || height <= 0) return -1;
  // One whitespace byte separates the maximum from the pixels. Extraction stopped just before it,
  // hence the one added.
  const size_t start = static_cast<size_t>(header.tellg()) + 1;
  int dark = 0;
  // One byte is one pixel, from black at 0 up to white. The unsigned cast matters: where char is
  // signed, a white 255 would read as -1 and count as dark.
  for (size_t i = start; i < pgm.size(); ++i) dark += static_cast<unsigned char>(pgm[i]) < 128;
  return dark;
}

EnvironmentSetting::EnvironmentSetting(std::string name, std::optional<std::string> value)
    : name_(std::move(name)) {
  // The old value is copied, since the setenv below may invalidate the pointer. A variable that
  // was not set leaves previous_ empty, so the destructor removes it and does not set it to an
  // empty string.
  if (const char* previous = std::getenv(name_.c_str())) previous_ = previous;
  if (value) {
    setenv(name_.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

EnvironmentSetting::~EnvironmentSetting() {
  if (previous_) {
    setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

}  // namespace tutor::test_support
