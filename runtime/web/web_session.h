// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the web backend's parts share with each other and with the page's key events, which
// reach the program through the exported entry tutor_page_key: the keys typed ahead, F12's sound
// switch and F9's reading aloud, when the pupil last saw or did something, and whether this tab
// holds the data lock.
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/notices/notice_board.h"
#include "runtime/web/page_bridge.h"
#include "runtime/web/page_keys.h"
#include "runtime/window/sound_switch.h"
#include "runtime/window/speech_switch.h"

namespace tutor {

class WebSession {
 public:
  static WebSession& Get();
  // Where F12's note goes (the backend's notice board).
  void SetNotices(std::shared_ptr<NoticeBoard> notices) { notices_ = std::move(notices); }

  // A key-down event of the page; PageTakes::kTakeFromBrowser when the page keeps it.
  PageTakes KeyEvent(std::string_view name, KeyRepeat repeat);
  std::string TakeKey();  // the oldest key typed ahead, or ""
  bool HasKey() const { return !keys_.empty(); }
  size_t KeysWaiting() const { return keys_.size(); }

  const std::shared_ptr<SoundSwitch>& sound() const { return sound_; }
  const std::shared_ptr<SpeechSwitch>& speech() const { return speech_; }

  using Clock = std::chrono::steady_clock;
  void NoteActivity() { lastActivity_ = Clock::now(); }
  // How long a poll for a key may sleep when none waits: short while the program is busy, so
  // it goes on drawing; longer once nothing has happened for a while, so a tab waiting for a
  // key costs nothing. A key event ends the sleep at once either way.
  int KeyWaitMilliseconds() const;
  static constexpr int kBusyKeyWaitMilliseconds = 5;
  static constexpr int kIdleKeyWaitMilliseconds = 250;
  static constexpr Clock::duration kIdleAfter = std::chrono::seconds(1);

  // The data folder's lock across tabs: taken (and the folder loaded from the browser's storage)
  // before a file is opened under a lock; the folder is written back and the lock given up at
  // the next call into the backend, by which time the file work of that moment is done.
  void TakeDataLock();
  void FinishDataAccess();

  // Files the teacher picked on the page to add results from (one path a line): added by the
  // importer at the program's next wait for a key, under the data folder's lock, never from
  // inside the page's event.
  using Importer =
      std::function<std::string(const std::vector<std::filesystem::path>& picked)>;
  void SetImporter(Importer importer) { importer_ = std::move(importer); }
  void RequestImport(std::string_view pickedPaths);
  void RunRequestedImport();

  // Keys kept when the program does not read them; more are dropped.
  static constexpr size_t kKeyQueueLength = 32;

 private:
  WebSession();
  std::deque<std::string> keys_;
  std::shared_ptr<SoundSwitch> sound_ = std::make_shared<SoundSwitch>();
  std::shared_ptr<SpeechSwitch> speech_ = std::make_shared<SpeechSwitch>();
  std::shared_ptr<NoticeBoard> notices_;
  Clock::time_point lastActivity_ = Clock::now();
  bool holdsDataLock_ = false;
  page::FolderLoad folderLoad_ = page::FolderLoad::kNotLoaded;
  Importer importer_;
  std::optional<std::vector<std::filesystem::path>> importRequest_;
};

}  // namespace tutor
