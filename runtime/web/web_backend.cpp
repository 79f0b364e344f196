// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/web/web_backend.h"

#include <array>
#include <chrono>
#include <cstdint>

#include "runtime/notices/notice_box.h"
#include "runtime/printer/page_model.h"
#include "runtime/screen/palette.h"
#include "runtime/printer/printer.h"
#include "runtime/voice/speech_settings.h"
#include "runtime/web/page_bridge.h"
#include "runtime/web/printout_html.h"
#include "runtime/web/web_session.h"
#include "runtime/window/tune_synth.h"

namespace tutor {

namespace {

using Clock = std::chrono::steady_clock;

class PageKeys : public KeySource {
 public:
  std::string PollKey() override {
    WebSession& session = WebSession::Get();
    session.FinishDataAccess();
    session.RunRequestedImport();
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

 private:
  // The program's screen, or a copy with the note of the moment over it.
  const Framebuffer& WithNotice(const Screen& screen) {
    const std::string note = notices_->Current(NoticeBoard::Clock::now());
    if (note.empty()) return screen.Pixels();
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
    sound_->silenceNow = [] { page::Silence(); };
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
    if (sound_->muted || samples.empty()) {
      page::Silence();
      return;
    }
    page::PlaySamples(samples.data(), static_cast<int>(samples.size()), kSampleRate);
  }
  std::shared_ptr<SoundSwitch> sound_;
};

// The browser's speech synthesiser, at the pace the settings ask for.
class PageVoice : public Voice {
 public:
  explicit PageVoice(const SpeechSettings& settings)
      : on_(settings.state == SpeechState::kOn && page::CanSpeak()),
        rate_(static_cast<double>(settings.wordsPerMinute) / kUsualWordsPerMinute) {}
  void Say(const std::string& text) override { page::Say(text, rate_); }
  void Stop() override { page::StopSpeaking(); }
  bool On() const override { return on_; }

 private:
  // The pace of rate 1, about that of the desktop's synthesiser at its default.
  static constexpr double kUsualWordsPerMinute = 175;
  bool on_;
  double rate_;
};

class PagePrinter : public PrintSink {
 public:
  void Print(const PrintJob& job) override {
    WebSession::Get().FinishDataAccess();
    page::ShowPrintout(job.Name(), PrintoutHtml(LayOutPages(job.Bytes()), job.Name()), job.Bytes());
  }
};

class BrowserStorage : public DataStore {
 public:
  void BeforeLockedOpen() override { WebSession::Get().TakeDataLock(); }
  void OfferImport(ImportOffer offer) override {
    page::OfferImport(offer == ImportOffer::kOffered);
  }
  FileOffer OfferFile(const std::filesystem::path& file) override {
    WebSession::Get().FinishDataAccess();
    const std::string name = file.filename().string();
    const bool csv = file.extension() == ".csv";
    page::OfferDownload(file.string(), name, csv ? "text/csv" : "application/octet-stream");
    return FileOffer::kDownloaded;
  }
};

}  // namespace

Backend MakeWebBackend() {
  WebSession& session = WebSession::Get();
  Backend backend;
  session.SetNotices(backend.notices);
  backend.keys = std::make_unique<PageKeys>();
  backend.time = std::make_unique<PageClock>();
  backend.display = std::make_unique<PageDisplay>(backend.notices);
  backend.speaker = std::make_unique<PageSpeaker>(session.sound());
  backend.printer = std::make_unique<PagePrinter>();
  backend.dataStore = std::make_unique<BrowserStorage>();
  backend.voice = std::make_unique<PageVoice>(SpeechSettings{});
  return backend;
}

}  // namespace tutor
