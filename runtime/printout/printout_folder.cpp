// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/printout_folder.h"

#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "runtime/control.h"
#include "runtime/files/class_folder_names.h"
#include "runtime/files/folder_files.h"
#include "runtime/printer/page_model.h"
#include "runtime/printer/printer.h"
#include "runtime/printout/staged_file.h"

namespace tutor {

namespace {

std::string MinuteStamp(std::time_t when) {
  std::tm parts{};
  localtime_r(&when, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M", &parts);
  return text;
}

bool Exists(const std::filesystem::path& name) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

const unsigned char* AsBytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// One file of a print, staged and waiting for its name.
struct Piece {
  StagedFile* file;
  std::string jobName;
  std::string extension;
};

std::filesystem::path NameOf(const std::filesystem::path& folder, const Piece& piece,
                             const std::string& stamp) {
  return folder / (piece.jobName + "-" + stamp + piece.extension);
}

// Takes back the files of a print that could not be placed whole.
void RemoveAll(int folder, const std::vector<std::filesystem::path>& names) {
  for (const std::filesystem::path& name : names) unlinkat(folder, name.filename().c_str(), 0);
}

std::vector<std::filesystem::path> PdfsOf(const std::vector<std::filesystem::path>& names) {
  std::vector<std::filesystem::path> pdfs;
  for (const std::filesystem::path& name : names) {
    if (name.extension() == ".pdf") pdfs.push_back(name);
  }
  return pdfs;
}

// The printouts folder as an absolute path, so that the screen can say where the sheets are.
// Never throws: a data folder given as "" (a window opened only to show why the program cannot
// start) or a working folder that is gone keeps the name as it was given.
std::filesystem::path PrintoutsIn(const std::filesystem::path& dataFolder) {
  std::error_code error;
  const std::filesystem::path absolute =
      std::filesystem::absolute(dataFolder.empty() ? "." : dataFolder, error);
  return (error ? dataFolder : absolute) / kPrintoutsFolderName;
}

}  // namespace

// Hands saved prints to the print queue one after another on a thread of its own, so that the
// program goes on meanwhile; each print's outcome goes to its ticket, the notice board and the
// report.
class QueueHandover : public std::enable_shared_from_this<QueueHandover> {
 public:
  QueueHandover(PrintQueueChoice queue, std::ostream& report, std::shared_ptr<NoticeBoard> notices,
                std::string folderShown)
      : queue_(std::move(queue)),
        report_(report),
        notices_(std::move(notices)),
        folderShown_(std::move(folderShown)) {}

  // One line of the report; the handover's thread writes there too.
  void Report(const std::string& line) {
    const std::lock_guard<std::mutex> lock(reportMutex_);
    report_ << line << "\n";
    report_.flush();
  }

  void Add(std::vector<std::filesystem::path> pdfs, const PrintoutModule& module,
           std::shared_ptr<PrintTicket> ticket) {
    const std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(Task{std::move(pdfs), module, std::move(ticket)});
    if (!thread_.joinable()) thread_ = std::thread(&QueueHandover::Run, shared_from_this());
    changed_.notify_all();
  }

  // Lets the thread end once every print is handed over; waits for that at most `longest`, and
  // leaves a thread still stuck in the print server's call to end on its own.
  void Close(std::chrono::milliseconds longest) {
    std::unique_lock<std::mutex> lock(mutex_);
    closing_ = true;
    changed_.notify_all();
    const bool done = changed_.wait_for(lock, longest, [this] { return tasks_.empty() && !busy_; });
    if (!thread_.joinable()) return;
    std::thread thread = std::move(thread_);
    lock.unlock();
    if (done) {
      thread.join();
    } else {
      thread.detach();
    }
  }

 private:
  struct Task {
    std::vector<std::filesystem::path> pdfs;
    PrintoutModule module;
    std::shared_ptr<PrintTicket> ticket;
  };

  static void Run(std::shared_ptr<QueueHandover> self) {
    std::unique_lock<std::mutex> lock(self->mutex_);
    for (;;) {
      self->changed_.wait(lock, [&] { return !self->tasks_.empty() || self->closing_; });
      if (self->tasks_.empty()) return;
      Task task = std::move(self->tasks_.front());
      self->tasks_.pop_front();
      self->busy_ = true;
      lock.unlock();
      self->HandOver(task);
      lock.lock();
      self->busy_ = false;
      self->changed_.notify_all();
    }
  }

  void HandOver(Task& task) {
    std::vector<QueueOutcome> outcomes;
    for (const std::filesystem::path& pdf : task.pdfs) {
      // A server that did not answer for one job is not asked again for the next.
      if (!outcomes.empty() && outcomes.back().problem == QueueProblem::kNoAnswer) {
        outcomes.push_back(outcomes.back());
      } else {
        outcomes.push_back(SubmitOne(task.module, pdf));
      }
      Report("printer: " + pdf.string() + " saved, " + DescribeOutcome(outcomes.back()));
    }
    bool printed = true;
    for (const QueueOutcome& outcome : outcomes) printed &= outcome.state == QueueState::kQueued;
    const std::string words = OutcomeWords(outcomes, folderShown_);
    if (notices_) notices_->Post(words);
    task.ticket->Settle(PrintOutcome{printed ? PrintState::kPrinted : PrintState::kSavedOnly, words});
  }

  QueueOutcome SubmitOne(PrintoutModule& module, const std::filesystem::path& pdf) const {
    try {
      return module.Submit(pdf, pdf.stem().string(), queue_, PrintoutFolder::kQueueBound);
    } catch (const std::exception& failure) {
      return QueueOutcome{QueueState::kNotQueued, "", 0, failure.what(), QueueProblem::kRefused};
    }
  }

  const PrintQueueChoice queue_;
  std::ostream& report_;
  std::mutex reportMutex_;
  const std::shared_ptr<NoticeBoard> notices_;
  const std::string folderShown_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Task> tasks_;
  bool busy_ = false;
  bool closing_ = false;
  std::thread thread_;
};

PrintoutFolder::PrintoutFolder(const std::filesystem::path& dataFolder, PrintQueueChoice queue,
                               std::shared_ptr<NoticeBoard> notices)
    : PrintoutFolder(dataFolder, std::move(queue), std::cerr, [] { return std::time(nullptr); },
                     PrintoutModule(), std::move(notices)) {}

PrintoutFolder::PrintoutFolder(const std::filesystem::path& dataFolder, PrintQueueChoice queue,
                               std::ostream& report, Clock clock, PrintoutModule module,
                               std::shared_ptr<NoticeBoard> notices)
    : folder_(PrintoutsIn(dataFolder)),
      clock_(std::move(clock)),
      module_(std::move(module)),
      handover_(std::make_shared<QueueHandover>(std::move(queue), report, std::move(notices),
                                                FolderAsShown(folder_))) {}

PrintoutFolder::~PrintoutFolder() {
  // One bound for each print that may still be waiting, and a little for the files.
  if (handover_) handover_->Close(2 * kQueueBound + std::chrono::seconds(1));
}

std::string PrintoutFolder::FreeStamp(const std::vector<const PrintJob*>& jobs) const {
  const std::string minute = MinuteStamp(clock_());
  std::string stamp = minute;
  const auto taken = [&](const std::string& candidate) {
    for (const PrintJob* job : jobs) {
      const std::string stem = job->Name() + "-" + candidate;
      if (Exists(folder_ / (stem + ".pdf")) || Exists(folder_ / (stem + ".prn"))) return true;
    }
    return false;
  };
  for (int copy = 2; taken(stamp); ++copy) stamp = minute + "-" + std::to_string(copy);
  return stamp;
}

std::shared_ptr<const PrintTicket> PrintoutFolder::Submit(const std::vector<PrintJob>& jobs) {
  std::vector<const PrintJob*> printed;
  for (const PrintJob& job : jobs) {
    if (LayOutPages(job.Bytes()).empty()) {
      handover_->Report("printer: the " + job.Name() + " job has nothing on it; no printout made");
    } else {
      printed.push_back(&job);
    }
  }
  if (printed.empty()) return std::make_shared<PrintTicket>(PrintOutcome{PrintState::kNothing, ""});
  module_.Load();  // before any file is made, so a missing module leaves nothing behind
  std::vector<std::filesystem::path> pdfs = Save(printed);
  auto ticket = std::make_shared<PrintTicket>();
  handover_->Add(std::move(pdfs), module_, ticket);
  return ticket;
}

void PrintoutFolder::Print(const PrintJob& job) {
  Submit({job})->WaitFor(kQueueBound + std::chrono::seconds(2));
}

std::vector<std::filesystem::path> PrintoutFolder::Save(const std::vector<const PrintJob*>& jobs) {
  for (size_t i = 0; i < jobs.size(); ++i) {
    for (size_t j = i + 1; j < jobs.size(); ++j) {
      if (jobs[i]->Name() == jobs[j]->Name()) {
        throw std::invalid_argument("the jobs of one print need names of their own");
      }
    }
  }
  // A real folder, never a link a pupil put there, made writable for the data folder's group.
  UniqueFd printouts;
  try {
    printouts = MakeFolderIn(folder_.parent_path(), folder_.filename().string());
  } catch (const ServiceFault& fault) {
    throw ServiceFault(std::string("printer: ") + fault.what());
  }
  for (;;) {
    const std::string stamp = FreeStamp(jobs);
    // Every file of the print is written whole before any takes its name: a fault on the way
    // (a full disk after the worksheet) leaves none of them.
    std::vector<std::unique_ptr<StagedFile>> files;
    std::vector<Piece> pieces;
    for (const PrintJob* job : jobs) {
      const std::string stem = job->Name() + "-" + stamp;
      files.push_back(std::make_unique<StagedFile>(printouts.Get(), folder_ / (stem + ".prn")));
      files.back()->Write(AsBytes(job->Bytes()), job->Bytes().size());
      files.back()->Close();
      pieces.push_back(Piece{files.back().get(), job->Name(), ".prn"});
      files.push_back(std::make_unique<StagedFile>(printouts.Get(), folder_ / (stem + ".pdf")));
      module_.WritePdf(job->Bytes(), stem, *files.back());
      files.back()->Close();
      pieces.push_back(Piece{files.back().get(), job->Name(), ".pdf"});
    }
    std::vector<std::filesystem::path> placed;
    bool nameTaken = false;
    try {
      for (const Piece& piece : pieces) {
        const std::filesystem::path name = NameOf(folder_, piece, stamp);
        if (piece.file->PlaceAs(name) == Placing::kNameTaken) {
          nameTaken = true;
          break;
        }
        placed.push_back(name);
      }
    } catch (...) {
      RemoveAll(printouts.Get(), placed);
      throw;
    }
    if (!nameTaken) return PdfsOf(placed);
    // Another program took a name meanwhile: the whole print again, at the next free time.
    RemoveAll(printouts.Get(), placed);
  }
}

}  // namespace tutor
