// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page's side of the web backend: small calls into the page's own script (site/page.js),
// which draws the canvas, plays the sound, keeps the browser's storage and shows printouts.
// The waiting calls give the browser its turn (Asyncify) and come back when their event came.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/backend.h"
#include "runtime/voice/speech_settings.h"

namespace tutor::page {

// The four palette colours, then the 320 x 200 colour numbers of a frame.
void SetPalette(const uint8_t* rgb, int colours);
void Draw(const uint8_t* pixels);
// Sleeps until the browser's next animation frame.
void WaitForAnimationFrame();
// Sleeps until a key event arrives or the milliseconds have passed.
void WaitForKeyEvent(int milliseconds);
// Sleeps for the milliseconds, letting the browser run.
void Sleep(int milliseconds);

// The on-screen key pad's keys.
void OfferKeys(KeyPadLayout layout);

double SecondsSinceMidnight();
std::string Today();  // "MM-DD-YYYY"

// Mono signed 16-bit samples; cuts off what plays. Silence stops what plays.
void PlaySamples(const int16_t* samples, int count, int sampleRate);
void Silence();
void ShowSoundState(bool muted);

// Speech through the browser's own synthesiser: whether it has one, a text queued behind what is
// being said (rate 1 is the synthesiser's usual pace), whether it is still speaking or has
// texts waiting, and a stop of everything.
bool CanSpeak();
void Say(const std::string& text, double rate);
bool Speaking();
void StopSpeaking();

// The data folder in the browser's storage: taking the lock (shared by every tab of the site)
// and loading the folder from storage; writing it back and giving the lock up.
enum class FolderLoad { kLoaded, kNotLoaded };
FolderLoad TakeDataLock();
void WriteBackAndGiveUpDataLock();

// A print (one job, or the jobs that go together): all its pages as one printable document for
// the print dialog, and each job's raw stream for a download.
struct PrinterFile {
  std::string name;
  std::string bytes;
};
void ShowPrintout(const std::string& title, const std::string& html,
                  const std::vector<PrinterFile>& files);

// Reading aloud: this device's own choice when it made one; the state now on the page's
// buttons, kept as the device's choice when the user switched it.
std::optional<SpeechState> ReadingAloudKept();
enum class SpeechChange { kStarted, kSwitched };
void ShowReadingAloud(SpeechState state, SpeechChange change);

// The school's settings file beside the site (tutorhub.conf), when there is one; a message
// about it for the page to show.
std::optional<std::string> SiteSettings();
void SettingsTrouble(const std::string& text);

// The teacher code's Argon2id hash, checked in the page: whether the text reads as one, and
// whether the code is its code.
bool CodeHashReadable(const std::string& hash);
bool CodeMatchesHash(const std::string& hash, std::string_view code);

// Whether closing the tab asks first.
void SetCloseRule(CloseRule rule);

// The teacher's "Add results from files" button, shown or hidden.
void OfferImport(bool offered);
// What adding the picked files' results did, for the page to show.
void SayImported(const std::string& text);
// A file of the data folder offered as a download.
void OfferDownload(const std::string& path, const std::string& name, const std::string& type);

// The run has ended: the page says so, with the reason when there is one.
void RunEnded(const std::string& message);

}  // namespace tutor::page
