#include "runtime/runtime.h"

#include <utility>

#include "runtime/control.h"
#include "runtime/number_text.h"
#include "runtime/tune.h"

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

void Runtime::SubmitPrintJob(const PrintJob& job) { backend_.printer->Print(job); }

RecordFile Runtime::OpenRecordFile(std::string_view name, int recordLength, FileLock lock) {
  if (lock != FileLock::kNone && backend_.dataStore) backend_.dataStore->BeforeLockedOpen();
  return RecordFile(dataFolder_, name, recordLength, lock, recordLockWait_);
}

void Runtime::OfferFile(const std::filesystem::path& file) {
  if (backend_.dataStore) backend_.dataStore->OfferFile(file);
}

void Runtime::StartProgram(std::string_view name) { throw ProgramSwitch{std::string(name)}; }

void Runtime::EndProgram() { throw ProgramEnd{}; }

}  // namespace tutor
