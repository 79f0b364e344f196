// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/web/web_session.h"

#include <emscripten.h>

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
  page::TakeDataLock();
  holdsDataLock_ = true;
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

// Keys typed ahead that the program has not read yet (the page's tests wait for none).
extern "C" EMSCRIPTEN_KEEPALIVE int tutor_page_keys_waiting() {
  return static_cast<int>(tutor::WebSession::Get().KeysWaiting());
}
