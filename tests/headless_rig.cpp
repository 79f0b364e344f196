// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/headless_rig.h"

#include <unistd.h>
#include <atomic>

namespace tutor::test_support {

// Sets up what a headless test runs on and reads back. Each rig has a folder of its own for the
// runtime's files, removed along with its TempFolder. The capture is shared between the backend
// and the test: Type queues keys in it before a run, and ScreenText reads the runtime's screen
// afterwards.
TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  // The process ID keeps test programs running side by side apart, and the counter keeps apart the
  // folders within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("tutor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process IDs come round again, so a folder left by a run that ended early is emptied first.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal is not thrown out of the destructor, which would end the
  // test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

namespace {
std::shared_ptr<HeadlessCapture> NewCapture(const HeadlessOptions& options) {
  auto capture = std::make_shared<HeadlessCapture>();
  // Set before the backend is made, so time starts at the options' value.
  capture->clock = options.startClock;
  return capture;
}
}  // namespace

HeadlessRig::HeadlessRig(const HeadlessOptions& options)
    : capture(NewCapture(options)),
      backend(MakeHeadlessBackend(capture, options)),
      runtime(backend, folder.path()),
      block(DefaultSharedBlock()) {}

// Adds behind the keys still waiting, so several calls play in order.
void HeadlessRig::Type(std::string_view script) {
  for (ScriptedKey& key : ParseKeyScript(script)) capture->keys.push_back(std::move(key));
}

std::string HeadlessRig::ScreenText() const {
  std::string text;
  for (int row = 1; row <= kTextRows; ++row) {
    text += runtime.screen().TextLine(row);
    // Breaks go between rows only; the last row ends the text without one.
    if (row < kTextRows) text += '\n';
  }
  return text;
}

}  // namespace tutor::test_support
