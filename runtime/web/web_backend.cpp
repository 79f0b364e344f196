// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/web/web_backend.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "runtime/notices/notice_box.h"
#include "runtime/printer/page_model.h"
#include "runtime/screen/palette.h"
#include "runtime/printer/printer.h"
#include "runtime/voice/speech_settings.h"
#include "runtime/voice/spoken_text.h"
#include "runtime/web/page_bridge.h"
#include "runtime/web/printout_html.h"
#include "runtime/web/web_session.h"
#include "runtime/window/tune_synth.h"

namespace tutor {

namespace {

using Clock = std::chrono::steady_clock;

// Each poll runs in a fixed order: hand back the data lock, run an import the page has asked for,
// and only then sleep if no key is queued. The import takes the lock itself and gives it up before
// it returns, so this tab never sleeps here holding it.
class PageKeys : public KeySource {
 public:
  std::string PollKey() override {
    WebSession& session = WebSession::Get();
    session.FinishDataAccess();
    session.RunRequestedImport();
    // A key already typed ahead skips the wait. The wait may also end with the queue still empty,
    // and TakeKey then returns "", which means no key.
    if (!session.HasKey()) page::WaitForKeyEvent(session.KeyWaitMilliseconds());
    return session.TakeKey();
  }
  void OfferKeys(KeyPadLayout layout) override { page::OfferKeys(layout); }
};

class PageClock : public TimeSource {
 public:
  // A program that waits by reading the clock again and again sleeps a little between reads,
  // so the browser runs and the tab stays cool.
  double SecondsSinceMidnight() override {
    WebSession::Get().FinishDataAccess();
    const auto now = Clock::now();
    if (now - lastRead_ < kRest) page::Sleep(static_cast<int>(kRest.count()));
    lastRead_ = Clock::now();
    return SecondsForTiming();
  }
  double SecondsForTiming() override {
    const double seconds = page::SecondsSinceMidnight();
    return seconds < 0.0 ? 0.0 : (seconds >= 86400.0 ? 86399.999 : seconds);
  }
  std::string Today() override { return page::Today(); }

 private:
  static constexpr std::chrono::milliseconds kRest{8};
  Clock::time_point lastRead_{};
};

class PageDisplay : public Display {
 public:
  // The palette goes to the page as flat bytes, red, green and blue for each colour in turn, so
  // colour 2 fills bytes 6 to 8.
  explicit PageDisplay(std::shared_ptr<NoticeBoard> notices) : notices_(std::move(notices)) {
    std::array<uint8_t, 3 * kPalette.size()> rgb{};
    for (size_t i = 0; i < kPalette.size(); ++i) {
      rgb[3 * i] = kPalette[i].red;
      rgb[3 * i + 1] = kPalette[i].green;
      rgb[3 * i + 2] = kPalette[i].blue;
    }
    page::SetPalette(rgb.data(), static_cast<int>(kPalette.size()));
  }

  // Every change is drawn at once: the canvas costs little, and the browser shows it with its
  // next frame. An animation step then waits for that frame.
  void Present(const Screen& screen, PresentPace pace) override {
    WebSession& session = WebSession::Get();
    session.FinishDataAccess();
    const Framebuffer& pixels = WithNotice(screen);
    if (!drawn_ || pixels != shown_) {
      shown_ = pixels;
      drawn_ = true;
      page::Draw(shown_.data());
      session.NoteActivity();
    }
    if (pace == PresentPace::kNextFrame) page::WaitForAnimationFrame();
  }
  void SetCloseRule(CloseRule rule) override { page::SetCloseRule(rule); }

 private:
  // The program's screen, or a copy with the note of the moment over it.
  const Framebuffer& WithNotice(const Screen& screen) {
    const std::string note = notices_->Current(NoticeBoard::Clock::now());
    if (note.empty()) return screen.Pixels();
    // The note goes on a copy, so the program's own screen never contains it. The reference
    // returned points into composed_ or the caller's screen, and Present copies it before the next
    // call can overwrite it.
    composed_ = screen;
    DrawNotice(composed_, note, NoticePlace::kOverEmptyRows);
    return composed_.Pixels();
  }

  std::shared_ptr<NoticeBoard> notices_;
  Screen composed_;
  Framebuffer shown_{};
  bool drawn_ = false;
};

class PageSpeaker : public Speaker {
 public:
  explicit PageSpeaker(std::shared_ptr<SoundSwitch> sound) : sound_(std::move(sound)) {
    sound_->silenceNow = [] {
      page::Silence();
      page::StopSpeaking();
    };
  }
  ~PageSpeaker() override { sound_->silenceNow = nullptr; }
  PageSpeaker(const PageSpeaker&) = delete;
  PageSpeaker& operator=(const PageSpeaker&) = delete;

  void PlayNotes(const std::vector<Note>& notes, const std::string&) override {
    Play(RenderNotes(notes, kSampleRate));
  }
  void Beep() override { Play(RenderBeep(kSampleRate)); }

 private:
  static constexpr int kSampleRate = 22050;
  void Play(const std::vector<int16_t>& samples) {
    // A muted or empty tune still stops whatever is playing, and a tune asked for while muted is
    // dropped, not kept for later.
    if (sound_->muted || samples.empty()) {
      page::Silence();
      return;
    }
    page::PlaySamples(samples.data(), static_cast<int>(samples.size()), kSampleRate);
  }
  std::shared_ptr<SoundSwitch> sound_;
};

// The browser's speech synthesiser, at the pace the settings ask for, while F9's switch is on
// and F12's silence is not. The synthesiser's own word that it is speaking is trusted only for
// about as long as the texts take to say, so that a synthesiser that never finishes cannot hold
// the lesson up.
class PageVoice : public Voice {
 public:
  PageVoice(const SpeechSettings& settings, std::shared_ptr<SpeechSwitch> speech,
            std::shared_ptr<SoundSwitch> sound)
      : canSpeak_(page::CanSpeak()),
        rate_(static_cast<double>(settings.wordsPerMinute) / kUsualWordsPerMinute),
        wordsPerMinute_(settings.wordsPerMinute),
        speech_(std::move(speech)),
        sound_(std::move(sound)) {
    const std::optional<SpeechState> kept = page::ReadingAloudKept();
    speech_->on = kept.value_or(settings.state) == SpeechState::kOn;
    speech_->silenceNow = [] { page::StopSpeaking(); };
    page::ShowReadingAloud(speech_->on ? SpeechState::kOn : SpeechState::kOff,
                           page::SpeechChange::kStarted);
  }
  ~PageVoice() override { speech_->silenceNow = nullptr; }
  PageVoice(const PageVoice&) = delete;
  PageVoice& operator=(const PageVoice&) = delete;

  void Say(const std::string& text) override {
    const auto now = Clock::now();
    const auto seconds =
        std::chrono::duration<double>(SayingSeconds(text, wordsPerMinute_) + kSlack);
    until_ = std::max(until_, now) + std::chrono::duration_cast<Clock::duration>(seconds);
    page::Say(text, rate_);
  }
  void Stop() override {
    until_ = Clock::now();
    page::StopSpeaking();
  }
  bool On() const override { return canSpeak_ && speech_->on && !sound_->muted; }
  bool Speaking() const override { return Clock::now() < until_ && page::Speaking(); }

 private:
  using Clock = std::chrono::steady_clock;
  // The pace of rate 1, about that of the desktop's synthesiser at its default.
  static constexpr double kUsualWordsPerMinute = 175;
  static constexpr double kSlack = 1.0;
  bool canSpeak_;
  double rate_;
  int wordsPerMinute_;
  std::shared_ptr<SpeechSwitch> speech_;
  std::shared_ptr<SoundSwitch> sound_;
  Clock::time_point until_{};
};

// Every print is one document for the browser's print dialog: a worksheet and its answers,
// which go together, show and print as one, their pages as a line printer given both streams
// one after the other would print them.
class PagePrinter : public PrintSink {
 public:
  void Print(const PrintJob& job) override { Submit({job}); }
  std::shared_ptr<const PrintTicket> Submit(const std::vector<PrintJob>& jobs) override {
    WebSession::Get().FinishDataAccess();
    if (jobs.empty()) return std::make_shared<PrintTicket>(PrintOutcome{PrintState::kNothing, ""});
    std::string stream;
    std::vector<page::PrinterFile> files;
    std::string title;
    for (const PrintJob& job : jobs) {
      stream += job.Bytes();
      files.push_back({job.Name(), job.Bytes()});
      title += (title.empty() ? "" : " and ") + job.Name();
    }
    page::ShowPrintout(title, PrintoutHtml(LayOutPages(stream), title), files);
    return std::make_shared<PrintTicket>(PrintOutcome{PrintState::kHandedOver, ""});
  }
};

class BrowserStorage : public DataStore {
 public:
  // The lock stays held after this returns, across the file work that follows, until the next call
  // that runs FinishDataAccess, such as a key poll or a Present. Asking again before then does
  // nothing.
  void BeforeLockedOpen() override { WebSession::Get().TakeDataLock(); }
  void OfferImport(ImportOffer offer) override {
    page::OfferImport(offer == ImportOffer::kOffered);
  }
  FileOffer OfferFile(const std::filesystem::path& file) override {
    WebSession::Get().FinishDataAccess();
    const std::string name = file.filename().string();
    // The match is exact, so "marks.csv" goes out as text/csv but "marks.CSV" as plain bytes.
    const bool csv = file.extension() == ".csv";
    page::OfferDownload(file.string(), name, csv ? "text/csv" : "application/octet-stream");
    return FileOffer::kDownloaded;
  }
};

}  // namespace

Backend MakeWebBackend(const SpeechSettings& speech) {
  WebSession& session = WebSession::Get();
  Backend backend;
  session.SetNotices(backend.notices);
  backend.keys = std::make_unique<PageKeys>();
  backend.time = std::make_unique<PageClock>();
  backend.display = std::make_unique<PageDisplay>(backend.notices);
  backend.speaker = std::make_unique<PageSpeaker>(session.sound());
  backend.printer = std::make_unique<PagePrinter>();
  backend.dataStore = std::make_unique<BrowserStorage>();
  backend.voice = std::make_unique<PageVoice>(speech, session.speech(), session.sound());
  return backend;
}

}  // namespace tutor
