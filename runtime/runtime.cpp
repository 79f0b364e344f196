// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/runtime.h"

#include <utility>

#include "runtime/control.h"
#include "runtime/printer/printer.h"
#include "runtime/number_text.h"
#include "runtime/voice/spoken_text.h"
#include "runtime/sound/tune.h"

namespace tutor {

namespace {
constexpr char kBell = 7;
}  // namespace

Runtime::Runtime(Backend& backend, std::filesystem::path dataFolder)
    : backend_(backend), dataFolder_(std::move(dataFolder)) {}

void Runtime::Print(std::string_view text, LineEnd end) {
  // Bells sound where they stand in the text and take no cell.
  for (size_t bell = text.find(kBell); bell != std::string_view::npos; bell = text.find(kBell)) {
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
  if (SpeechOn()) {
    // The pupil sees what is read before hearing it; the window's first picture does not wait
    // for the sound device that the first words open.
    backend_.display->Present(screen_, PresentPace::kWhenDue);
    for (const std::string& row : heardRows_.TakeChanged(screen_.TextLayer(), typedSinceWait_)) {
      Say(row);
    }
  }
  typedSinceWait_.clear();
  for (;;) {
    std::string key = Inkey();
    if (key.empty()) continue;
    StopSpeech();
    typedSinceWait_ += key;
    return key;
  }
}

void Runtime::ShowFrame() { backend_.display->Present(screen_, PresentPace::kNextFrame); }

double Runtime::Timer() {
  backend_.display->Present(screen_, PresentPace::kWhenDue);
  return backend_.time->SecondsSinceMidnight();
}

std::string Runtime::Date() { return backend_.time->Today(); }

void Runtime::Play(std::string_view music) {
  const std::vector<Note> notes = ParseTune(music);
  backend_.speaker->PlayNotes(notes, std::string(music));
}

void Runtime::Beep() { backend_.speaker->Beep(); }

void Runtime::Say(std::string_view text) {
  if (!SpeechOn()) return;
  const std::string said = ForTheEar(text);
  if (!said.empty()) backend_.voice->Say(said);
}

void Runtime::SayShown(std::string_view text, int firstRow, int lastRow) {
  Say(text);
  CountRowsHeard(firstRow, lastRow);
}

void Runtime::CountRowsHeard(int firstRow, int lastRow) {
  if (SpeechOn()) heardRows_.MarkHeard(screen_.TextLayer(), firstRow, lastRow);
}

void Runtime::StopSpeech() {
  if (backend_.voice) backend_.voice->Stop();
}

std::shared_ptr<const PrintTicket> Runtime::SubmitPrintJob(const PrintJob& job) {
  if (printSet_) {
    printSet_->push_back(job);
    return nullptr;
  }
  return backend_.printer->Submit({job});
}

void Runtime::BeginPrintSet() { printSet_.emplace(); }

std::shared_ptr<const PrintTicket> Runtime::EndPrintSet() {
  std::vector<PrintJob> jobs = printSet_ ? std::move(*printSet_) : std::vector<PrintJob>{};
  printSet_.reset();
  return backend_.printer->Submit(jobs);
}

std::shared_ptr<const PrintTicket> PrintSink::Submit(const std::vector<PrintJob>& jobs) {
  for (const PrintJob& job : jobs) Print(job);
  return std::make_shared<PrintTicket>(PrintOutcome{PrintState::kHandedOver, ""});
}

RecordFile Runtime::OpenRecordFile(std::string_view name, int recordLength, FileLock lock,
                                   std::string_view preferredSpelling) {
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

void Runtime::StartProgram(std::string_view name) { throw ProgramSwitch{std::string(name)}; }

void Runtime::EndProgram() { throw ProgramEnd{}; }

}  // namespace tutor
