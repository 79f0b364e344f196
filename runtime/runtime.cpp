// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/runtime.h"

#include <utility>

#include "runtime/control.h"
#include "runtime/keys/key_codes.h"
#include "runtime/printer/printer.h"
#include "runtime/number_text.h"
#include "runtime/voice/speech_settings.h"
#include "runtime/voice/spoken_text.h"
#include "runtime/sound/tune.h"

namespace tutor {

namespace {
constexpr char kBell = 7;
// F8: the key that says the question again.
const std::string kRepeatQuestionKey = key_codes::KeyWithoutCharacter(key_codes::FunctionKey(8));
}  // namespace

Runtime::Runtime(Backend& backend, std::filesystem::path dataFolder)
    : backend_(backend), dataFolder_(std::move(dataFolder)) {}

void Runtime::Print(std::string_view text, LineEnd end) {
  // Bells sound where they stand in the text and take no cell.
  for (size_t bell = text.find(kBell); bell != std::string_view::npos; bell = text.find(kBell)) {
    // The pieces before a bell stay on the line; the last piece carries the caller's line end. A
    // text that ends in a bell still reaches the final write, with nothing left in it, so its line
    // is ended too.
    screen_.Write(text.substr(0, bell), LineEnd::kStayOnLine);
    Beep();
    text.remove_prefix(bell + 1);
  }
  screen_.Write(text, end);
}

void Runtime::PrintNumber(double value, LineEnd end) { Print(PrintedNumber(value), end); }

void Runtime::PrintUsing(std::string_view format, double value, LineEnd end) {
  Print(FormatHashes(format, value), end);
}

std::string Runtime::Inkey() {
  backend_.display->Present(screen_, PresentPace::kWhenDue);
  return backend_.keys->PollKey();
}

std::string Runtime::WaitForKey() {
  // Settled before any row is said, because Say() sets saidSinceKey_.
  const bool keyIgnored = keyTaken_ && !saidSinceKey_ && ScreenAsAtLastKey();
  bool on = SpeechOn();
  // The pupil sees what is read before hearing it; the window's first picture does not wait
  // for the sound device that the first words open.
  if (on) backend_.display->Present(screen_, PresentPace::kWhenDue);
  // Taken while speech is off too, so that turning it on says the question, not a backlog.
  for (const std::string& row : heardRows_.TakeChanged(screen_.TextLayer(), typedSinceWait_)) {
    Say(row);
  }
  // Asked again because the changed rows may just have been said; the question would then be heard
  // twice.
  if (on && keyIgnored && !saidSinceKey_) SayQuestion();
  typedSinceWait_.clear();
  for (;;) {
    std::string key = Inkey();
    const bool wasOn = on;
    on = SpeechOn();
    // Speech can be switched on while this loop runs. The question is then said from question_,
    // which is kept up to date while speech is off.
    if (on && !wasOn) SayQuestion();
    if (key.empty()) continue;
    StopSpeech();
    // While speech is off this key is handed to the program like the others.
    if (on && key == kRepeatQuestionKey) {
      SayQuestion();
      continue;
    }
    backend_.notices->KeyTaken();
    // The key and the picture of the screen are kept for the next wait: the key goes to
    // TakeChanged with the changed rows, and the picture shows whether the program did anything
    // with it.
    typedSinceWait_ += key;
    saidSinceKey_ = false;
    keyTaken_ = true;
    pixelsAtKey_ = screen_.Pixels();
    textAtKey_ = screen_.TextLayer();
    return key;
  }
}

bool Runtime::ScreenAsAtLastKey() const {
  return screen_.Pixels() == pixelsAtKey_ && screen_.TextLayer() == textAtKey_;
}

// Goes straight to GiveVoice and not through Say(), so the repeated texts are not added to
// question_ again and saidSinceKey_ stays as it was.
void Runtime::SayQuestion() {
  if (!SpeechOn()) return;
  for (const std::string& said : question_) GiveVoice(said);
}

// Callers check SpeechOn() first, which is false without a voice, so the pointer needs no check
// here. The seconds add up over the texts until the voice is stopped or waited for.
void Runtime::GiveVoice(const std::string& said) {
  wordsGivenSeconds_ += SayingSeconds(said, SpeechSettings::kSlowestWordsPerMinute);
  backend_.voice->Say(said);
}

// The bound is the sum for the words given plus the extra: 4 seconds of words and 3 beyond make 7
// at most. Timer() presents the screen in each round, so the picture is kept up during the wait.
void Runtime::WaitForSpeech(double beyondWordsSeconds) {
  if (!SpeechOn() || !backend_.voice->Speaking()) {
    wordsGivenSeconds_ = 0;
    return;
  }
  const double longest = wordsGivenSeconds_ + beyondWordsSeconds;
  wordsGivenSeconds_ = 0;
  const double start = Timer();
  while (SpeechOn() && backend_.voice->Speaking()) {
    const double now = Timer();
    // The clock starts again from 0 at midnight; a time before the start ends the wait, since the
    // bound could no longer be measured.
    if (now - start >= longest || now < start) return;
  }
}

void Runtime::ShowFrame() { backend_.display->Present(screen_, PresentPace::kNextFrame); }

double Runtime::Timer() {
  backend_.display->Present(screen_, PresentPace::kWhenDue);
  return backend_.time->SecondsSinceMidnight();
}

std::string Runtime::Date() { return backend_.time->Today(); }

void Runtime::Play(std::string_view music) {
  // Parsed in full first, so a bad string throws before the speaker is given anything.
  const std::vector<Note> notes = ParseTune(music);
  backend_.speaker->PlayNotes(notes, std::string(music));
}

void Runtime::Beep() { backend_.speaker->Beep(); }

void Runtime::Say(std::string_view text) {
  const std::string said = ForTheEar(text);
  if (said.empty()) return;
  // Kept while speech is off as well: F9 may turn it on during the wait.
  NoteSaid(said);
  if (SpeechOn()) GiveVoice(said);
}

// The first text after a key starts a new question and later ones join it. The old one is dropped
// here, not when the key is taken, so it can still be repeated if the program says nothing new.
void Runtime::NoteSaid(const std::string& said) {
  if (!saidSinceKey_) question_.clear();
  saidSinceKey_ = true;
  question_.push_back(said);
}

void Runtime::SayShown(std::string_view text, int firstRow, int lastRow) {
  Say(text);
  CountRowsHeard(firstRow, lastRow);
}

void Runtime::CountRowsHeard(int firstRow, int lastRow) {
  heardRows_.MarkHeard(screen_.TextLayer(), firstRow, lastRow);
}

void Runtime::StopSpeech() {
  wordsGivenSeconds_ = 0;
  // WaitForKey calls this for each key, with or without a voice, hence the check.
  if (backend_.voice) backend_.voice->Stop();
}

std::shared_ptr<const PrintTicket> Runtime::SubmitPrintJob(const PrintJob& job) {
  if (printSet_) {
    printSet_->push_back(job);
    return nullptr;
  }
  return backend_.printer->Submit({job});
}

// Beginning again while a set is open drops the jobs kept so far.
void Runtime::BeginPrintSet() { printSet_.emplace(); }

std::shared_ptr<const PrintTicket> Runtime::EndPrintSet() {
  std::vector<PrintJob> jobs = printSet_ ? std::move(*printSet_) : std::vector<PrintJob>{};
  // The set is closed before the jobs are submitted, so if Submit throws, later jobs are not
  // gathered into the failed set.
  printSet_.reset();
  return backend_.printer->Submit(jobs);
}

// For sinks that only print single jobs: they go one after another, and if one throws, those
// before it have already been printed.
std::shared_ptr<const PrintTicket> PrintSink::Submit(const std::vector<PrintJob>& jobs) {
  for (const PrintJob& job : jobs) Print(job);
  return std::make_shared<PrintTicket>(PrintOutcome{PrintState::kHandedOver, ""});
}

RecordFile Runtime::OpenRecordFile(std::string_view name, int recordLength, FileLock lock,
                                   std::string_view preferredSpelling) {
  // The data store is told before the file is opened, and for locked opens alone; code that reads
  // without a lock calls RefreshDataFolder itself.
  if (lock != FileLock::kNone && backend_.dataStore) backend_.dataStore->BeforeLockedOpen();
  return RecordFile(dataFolder_, name, recordLength, lock, recordLockWait_, preferredSpelling);
}

void Runtime::RefreshDataFolder() {
  if (backend_.dataStore) backend_.dataStore->BeforeLockedOpen();
}

void Runtime::OfferImport(ImportOffer offer) {
  if (backend_.dataStore) backend_.dataStore->OfferImport(offer);
}

FileOffer Runtime::OfferFile(const std::filesystem::path& file) {
  return backend_.dataStore ? backend_.dataStore->OfferFile(file) : FileOffer::kLeftInFolder;
}

void Runtime::StartProgram(std::string_view name) {
  WaitForSpeech(kLastWordsSeconds);
  // The name is copied into the exception, as the text it points to may belong to the program that
  // the throw unwinds.
  throw ProgramSwitch{std::string(name)};
}

void Runtime::EndProgram() {
  WaitForSpeech(kLastWordsSeconds);
  throw ProgramEnd{};
}

}  // namespace tutor
