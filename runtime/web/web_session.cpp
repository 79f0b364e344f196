// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/web/web_session.h"

#include <emscripten.h>

#include <exception>
#include <system_error>

#include "runtime/web/page_bridge.h"

namespace tutor {

WebSession::WebSession() = default;

WebSession& WebSession::Get() {
  static WebSession session;
  return session;
}

PageTakes WebSession::KeyEvent(std::string_view name, KeyRepeat repeat) {
  const PageKey key = TranslatePageKey(name, repeat);
  if (key.text || key.request != PageRequest::kNone) NoteActivity();
  if (key.text && keys_.size() < kKeyQueueLength) keys_.push_back(*key.text);
  if (key.request == PageRequest::kToggleSound) {
    sound_->Toggle();
    page::ShowSoundState(sound_->muted);
    if (notices_) notices_->Post(sound_->muted ? kSoundOffNotice : kSoundOnNotice);
  }
  if (key.request == PageRequest::kToggleSpeech) {
    speech_->Toggle();
    page::ShowReadingAloud(speech_->on ? SpeechState::kOn : SpeechState::kOff,
                           page::SpeechChange::kSwitched);
    if (notices_) notices_->Post(speech_->on ? kSpeechOnNotice : kSpeechOffNotice);
  }
  return key.takes;
}

std::string WebSession::TakeKey() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

int WebSession::KeyWaitMilliseconds() const {
  return Clock::now() - lastActivity_ < kIdleAfter ? kBusyKeyWaitMilliseconds
                                                   : kIdleKeyWaitMilliseconds;
}

void WebSession::TakeDataLock() {
  if (holdsDataLock_) return;
  folderLoad_ = page::TakeDataLock();
  holdsDataLock_ = true;
}

void WebSession::RequestImport(std::string_view pickedPaths) {
  std::vector<std::filesystem::path> picked;
  while (!pickedPaths.empty()) {
    const size_t end = pickedPaths.find('\n');
    if (end != 0) picked.emplace_back(pickedPaths.substr(0, end));
    if (end == std::string_view::npos) break;
    pickedPaths.remove_prefix(end + 1);
  }
  importRequest_ = std::move(picked);
  NoteActivity();
}

void WebSession::RunRequestedImport() {
  if (!importRequest_) return;
  const std::vector<std::filesystem::path> picked = std::move(*importRequest_);
  importRequest_.reset();
  TakeDataLock();
  std::string said;
  if (folderLoad_ == page::FolderLoad::kNotLoaded) {
    // Added to anything but the stored folder, the results would not be kept.
    said = "The browser's storage could not be read, so nothing was added. Reload the page and "
           "try again.";
  } else if (!importer_) {
    said = "Results can be added in the teacher's view.";
  } else {
    try {
      said = importer_(picked);
    } catch (const std::exception& error) {
      said = std::string("Could not add the results: ") + error.what();
    }
  }
  FinishDataAccess();
  for (const std::filesystem::path& file : picked) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  page::SayImported(said);
}

void WebSession::FinishDataAccess() {
  if (!holdsDataLock_) return;
  holdsDataLock_ = false;
  page::WriteBackAndGiveUpDataLock();
}

}  // namespace tutor

// The page's key-down handler calls this with the event's key value; it answers 1 when the page
// keeps the key from the browser (the handler then prevents the browser's own action).
extern "C" EMSCRIPTEN_KEEPALIVE int tutor_page_key(const char* name, int repeat) {
  const tutor::PageTakes takes = tutor::WebSession::Get().KeyEvent(
      name, repeat != 0 ? tutor::KeyRepeat::kRepeat : tutor::KeyRepeat::kFirstPress);
  return takes == tutor::PageTakes::kTakeFromBrowser ? 1 : 0;
}

// The page's "Add results from files": the picked files' paths in the page's own folder, one a
// line. The program adds them at its next wait for a key.
extern "C" EMSCRIPTEN_KEEPALIVE void tutor_page_request_import(const char* pickedPaths) {
  tutor::WebSession::Get().RequestImport(pickedPaths);
}

// Keys typed ahead that the program has not read yet (the page's tests wait for none).
extern "C" EMSCRIPTEN_KEEPALIVE int tutor_page_keys_waiting() {
  return static_cast<int>(tutor::WebSession::Get().KeysWaiting());
}
