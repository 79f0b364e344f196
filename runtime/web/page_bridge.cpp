// SPDX-License-Identifier: GPL-3.0-or-later
// Each call hands over to the page script's object Module.tutorPage (site/page.js); the JavaScript
// here only moves arguments across.
#include "runtime/web/page_bridge.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace {

// slice copies the 3 * colours bytes (12 for four colours) out of the heap, so the page may keep
// the palette after the caller's array is gone.
EM_JS(void, tutor_page_set_palette, (const uint8_t* rgb, int colours),
      { Module.tutorPage.setPalette(HEAPU8.slice(rgb, rgb + 3 * colours)); });

// 64000 is 320 x 200 pixels at one byte each. subarray copies nothing: the page sees the C++
// buffer itself, whose content changes with the next frame.
EM_JS(void, tutor_page_draw, (const uint8_t* pixels),
      { Module.tutorPage.draw(HEAPU8.subarray(pixels, pixels + 64000)); });

// An awaiting call suspends the whole C++ stack until the promise settles, so to its caller it
// looks like a plain blocking call while the browser goes on running.
EM_ASYNC_JS(void, tutor_page_wait_for_frame, (), { await Module.tutorPage.nextAnimationFrame(); });

EM_ASYNC_JS(void, tutor_page_wait_for_key, (int milliseconds),
            { await Module.tutorPage.keyEventOrTimeout(milliseconds); });

EM_JS(void, tutor_page_offer_keys, (const char* layout),
      { Module.tutorPage.offerKeys(UTF8ToString(layout)); });

// Local time, with the milliseconds as a fraction: 13:05:30.250 gives 46800 + 300 + 30 + 0.25 =
// 47130.25. It follows the device's clock, so it falls back to 0 at midnight and can jump when
// that clock is set.
EM_JS(double, tutor_page_seconds_since_midnight, (), {
  const now = new Date();
  return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
         now.getMilliseconds() / 1000;
});

// Packs the local date into one int, so that no string has to be allocated and freed: 9 March 2025
// becomes 20250309. getMonth counts from 0, hence the + 1.
EM_JS(int, tutor_page_today, (), {
  const now = new Date();
  return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});

// The pointer is a byte address, while HEAP16 counts in 2-byte samples, so it is halved: address
// 1000 is index 500. The page gets a view, not a copy, and the caller's samples need not outlive
// the call.
EM_JS(void, tutor_page_play, (const int16_t* samples, int count, int rate),
      { Module.tutorPage.play(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate); });

EM_JS(void, tutor_page_silence, (), { Module.tutorPage.silence(); });

EM_JS(void, tutor_page_sound_state, (int muted), { Module.tutorPage.showSoundState(!!muted); });

EM_JS(int, tutor_page_can_speak, (), { return Module.tutorPage.canSpeak() ? 1 : 0; });

EM_JS(void, tutor_page_say, (const char* text, double rate),
      { Module.tutorPage.say(UTF8ToString(text), rate); });

EM_JS(void, tutor_page_stop_speaking, (), { Module.tutorPage.stopSpeaking(); });
EM_JS(int, tutor_page_speaking, (), { return Module.tutorPage.speaking() ? 1 : 0; });

EM_ASYNC_JS(int, tutor_page_take_data_lock, (),
            { return (await Module.tutorPage.takeDataLock()) ? 1 : 0; });

EM_ASYNC_JS(void, tutor_page_write_back, (), { await Module.tutorPage.writeBackData(); });

EM_JS(void, tutor_page_begin_printout, (const char* title, const char* html, int htmlLength), {
  Module.tutorPage.beginPrintout(UTF8ToString(title), UTF8ArrayToString(HEAPU8, html, htmlLength));
});

// The stream goes over as raw bytes, not as text, because decoding it as UTF-8 would change
// printer bytes above 127. slice makes a copy that outlasts the C++ string.
EM_JS(void, tutor_page_add_printer_file, (const char* name, const char* bytes, int byteCount), {
  Module.tutorPage.addPrinterFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + byteCount));
});

EM_JS(void, tutor_page_end_printout, (), { Module.tutorPage.endPrintout(); });

// A text of the page as a C string the caller frees.
EM_JS(char*, tutor_page_reading_aloud_kept, (), {
  const kept = Module.tutorPage.readingAloudKept();
  const size = lengthBytesUTF8(kept) + 1;
  const text = _malloc(size);
  stringToUTF8(kept, text, size);
  return text;
});

EM_JS(void, tutor_page_reading_aloud_is, (int on, int switched),
      { Module.tutorPage.readingAloudIs(!!on, !!switched); });

// The settings file's text, or a null pointer when there is none.
EM_ASYNC_JS(char*, tutor_page_site_settings, (), {
  const settings = await Module.tutorPage.siteSettings();
  if (settings === null) return 0;
  const size = lengthBytesUTF8(settings) + 1;
  const text = _malloc(size);
  stringToUTF8(settings, text, size);
  return text;
});

EM_JS(void, tutor_page_settings_trouble, (const char* text),
      { Module.tutorPage.settingsTrouble(UTF8ToString(text)); });

EM_JS(int, tutor_page_code_hash_form, (const char* hash),
      { return Module.tutorPage.codeHashForm(UTF8ToString(hash)) === 'argon2id' ? 1 : 0; });

// The code comes with its length because a string_view need not end in a zero byte. Only the
// answer 'right' counts as a match; every other answer gives 0.
EM_ASYNC_JS(int, tutor_page_check_code, (const char* hash, const char* code, int codeLength), {
  const said = await Module.tutorPage.checkCode(UTF8ToString(hash),
                                                UTF8ArrayToString(HEAPU8, code, codeLength));
  return said === 'right' ? 1 : 0;
});

EM_JS(void, tutor_page_close_rule, (int ask),
      { Module.tutorPage.closeRule = ask ? 'ask' : 'end'; });

EM_JS(void, tutor_page_offer_import, (int offered),
      { Module.tutorPage.offerImport(!!offered); });

EM_JS(void, tutor_page_import_said, (const char* text),
      { Module.tutorPage.importSaid(UTF8ToString(text)); });

EM_JS(void, tutor_page_offer_download, (const char* path, const char* name, const char* type), {
  Module.tutorPage.offerDownload(UTF8ToString(path), UTF8ToString(name), UTF8ToString(type));
});

EM_JS(void, tutor_page_run_ended, (const char* message),
      { Module.tutorPage.runEnded(UTF8ToString(message)); });

}  // namespace

namespace tutor::page {

void SetPalette(const uint8_t* rgb, int colours) { tutor_page_set_palette(rgb, colours); }
void Draw(const uint8_t* pixels) { tutor_page_draw(pixels); }
void WaitForAnimationFrame() { tutor_page_wait_for_frame(); }
void WaitForKeyEvent(int milliseconds) { tutor_page_wait_for_key(milliseconds); }
// The cast expects milliseconds to be zero or more.
void Sleep(int milliseconds) { emscripten_sleep(static_cast<unsigned>(milliseconds)); }

// The strings are the layout names handed to the page's script, so a new layout needs a case here
// and a name known there.
void OfferKeys(KeyPadLayout layout) {
  switch (layout) {
    case KeyPadLayout::kLessonKeys:
      tutor_page_offer_keys("lesson");
      return;
    case KeyPadLayout::kLetters:
      tutor_page_offer_keys("letters");
      return;
    case KeyPadLayout::kTeacherKeys:
      tutor_page_offer_keys("teacher");
      return;
  }
}

double SecondsSinceMidnight() { return tutor_page_seconds_since_midnight(); }

std::string Today() {
  const int date = tutor_page_today();
  // Takes the packed date apart: 20250309 / 100 % 100 is 3, % 100 is 9 and / 10000 is 2025, which
  // gives "03-09-2025".
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date / 100 % 100, date % 100, date / 10000);
  return text;
}

void PlaySamples(const int16_t* samples, int count, int sampleRate) {
  tutor_page_play(samples, count, sampleRate);
}
void Silence() { tutor_page_silence(); }
void ShowSoundState(bool muted) { tutor_page_sound_state(muted ? 1 : 0); }

bool CanSpeak() { return tutor_page_can_speak() != 0; }
void Say(const std::string& text, double rate) { tutor_page_say(text.c_str(), rate); }
void StopSpeaking() { tutor_page_stop_speaking(); }

bool Speaking() { return tutor_page_speaking() != 0; }

FolderLoad TakeDataLock() {
  return tutor_page_take_data_lock() != 0 ? FolderLoad::kLoaded : FolderLoad::kNotLoaded;
}
void WriteBackAndGiveUpDataLock() { tutor_page_write_back(); }

// One printout takes several calls in a fixed order: begin with the document, then each job's
// file, then end. None of them waits, so the strings need to last only until this returns.
void ShowPrintout(const std::string& title, const std::string& html,
                  const std::vector<PrinterFile>& files) {
  tutor_page_begin_printout(title.c_str(), html.data(), static_cast<int>(html.size()));
  for (const PrinterFile& file : files) {
    tutor_page_add_printer_file(file.name.c_str(), file.bytes.data(),
                                static_cast<int>(file.bytes.size()));
  }
  tutor_page_end_printout();
}

std::optional<SpeechState> ReadingAloudKept() {
  char* text = tutor_page_reading_aloud_kept();
  // Copied before the free, since the block came from _malloc on the script's side and belongs to
  // this function.
  const std::string kept = text;
  std::free(text);
  if (kept == "on") return SpeechState::kOn;
  if (kept == "off") return SpeechState::kOff;
  // Any other text means the device has made no choice, and PageVoice then falls back to the state
  // in the settings.
  return std::nullopt;
}

void ShowReadingAloud(SpeechState state, SpeechChange change) {
  tutor_page_reading_aloud_is(state == SpeechState::kOn ? 1 : 0,
                              change == SpeechChange::kSwitched ? 1 : 0);
}

std::optional<std::string> SiteSettings() {
  char* text = tutor_page_site_settings();
  // No file and an empty file differ: the first gives nullopt, the second an empty string.
  if (text == nullptr) return std::nullopt;
  std::string settings = text;
  std::free(text);
  return settings;
}

void SettingsTrouble(const std::string& text) { tutor_page_settings_trouble(text.c_str()); }

bool CodeHashReadable(const std::string& hash) { return tutor_page_code_hash_form(hash.c_str()) != 0; }

bool CodeMatchesHash(const std::string& hash, std::string_view code) {
  return tutor_page_check_code(hash.c_str(), code.data(), static_cast<int>(code.size())) != 0;
}

void SetCloseRule(CloseRule rule) { tutor_page_close_rule(rule == CloseRule::kAskFirst ? 1 : 0); }

void OfferImport(bool offered) { tutor_page_offer_import(offered ? 1 : 0); }
void SayImported(const std::string& text) { tutor_page_import_said(text.c_str()); }

// Only the path crosses, not the content, so the file must already be complete under that path
// when this is called.
void OfferDownload(const std::string& path, const std::string& name, const std::string& type) {
  tutor_page_offer_download(path.c_str(), name.c_str(), type.c_str());
}

void RunEnded(const std::string& message) { tutor_page_run_ended(message.c_str()); }

}  // namespace tutor::page
