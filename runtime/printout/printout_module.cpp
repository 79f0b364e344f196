// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/printout_module.h"

#include <dlfcn.h>

#include <system_error>

#include "runtime/control.h"
#include "runtime/printout/module_entry.h"

namespace tutor {

namespace {

// Finds and loads the printing library when it is first needed, then hands work to it through a
// table of C function pointers. WritePdf and Submit both call Load first, and Load keeps the table
// in entry_, so later calls skip the search. Results come back through small callbacks, each of
// which casts an untyped receiver pointer back to the string, reply or sink its caller passed.
// Trouble in finding, loading or recognising the library, or in writing a PDF, is thrown as
// ServiceFault; a job the queue did not take comes back as a QueueOutcome.
void AppendText(void* receiver, const char* text) { *static_cast<std::string*>(receiver) += text; }

// What the print queue says back.
struct QueueReply {
  std::string queue;
  std::string why;
};

// The receiver must be the QueueReply that Submit passes. Text is appended, so a reply given in
// several pieces is joined.
void TakeQueue(void* receiver, const char* text) { static_cast<QueueReply*>(receiver)->queue += text; }
void TakeWhy(void* receiver, const char* text) { static_cast<QueueReply*>(receiver)->why += text; }

int WriteToSink(void* sink, const unsigned char* data, size_t size) {
  return static_cast<ByteSink*>(sink)->Write(data, size) ? 1 : 0;
}

std::string Listed(const std::vector<std::filesystem::path>& folders) {
  std::string list;
  for (const std::filesystem::path& folder : folders) {
    list += (list.empty() ? "" : ", ") + folder.string();
  }
  return list.empty() ? "no folder" : list;
}

}  // namespace

std::vector<std::filesystem::path> PrintoutModule::StandardFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  // Gives the running program's own path, whatever the current folder is. If it cannot be read the
  // list stays empty, and Find reports "no folder".
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    folders.push_back(program.parent_path());
    folders.push_back((program.parent_path() / TUTOR_PRINTOUT_FROM_COMMANDS).lexically_normal());
  }
  return folders;
}

PrintoutModule::PrintoutModule(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

std::filesystem::path PrintoutModule::Find() const {
  for (const std::filesystem::path& folder : folders_) {
    std::error_code error;
    // With an error_code, a missing or unreadable folder counts as not holding the module, and the
    // search goes on instead of throwing.
    if (std::filesystem::is_regular_file(folder / kFileName, error)) return folder / kFileName;
  }
  throw ServiceFault(std::string("printer: the printing module ") + kFileName +
                     " is missing (looked in " + Listed(folders_) + ")");
}

void PrintoutModule::Load() {
  // entry_ is set only after every check below has passed, so a failed load is tried again at the
  // next call.
  if (entry_) return;
  const std::filesystem::path module = Find();
  // Never closed: the module keeps its font and the libraries their caches for the process.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    throw ServiceFault("printer: cannot load the printing module " + module.string() + ": " +
                       (why ? why : "unknown failure"));
  }
  const auto entry =
      reinterpret_cast<TutorPrintoutEntryFunction>(dlsym(handle, TUTOR_PRINTOUT_ENTRY_NAME));
  if (!entry) {
    throw ServiceFault("printer: " + module.string() + " is not a printing module: it has no " +
                       TUTOR_PRINTOUT_ENTRY_NAME);
  }
  const TutorPrintoutEntry* table = entry();
  // The version is checked before any function pointer in the table is used.
  if (!table || table->version != kTutorPrintoutVersion) {
    throw ServiceFault("printer: the printing module " + module.string() +
                       " belongs to another version of the programs; install them again");
  }
  entry_ = table;
}

void PrintoutModule::WritePdf(std::string_view stream, const std::string& title, ByteSink& sink) {
  Load();
  std::string fault;
  if (!entry_->writePdf(stream.data(), stream.size(), title.c_str(), WriteToSink, &sink, AppendText,
                        &fault)) {
    throw ServiceFault(fault);
  }
}

QueueOutcome PrintoutModule::Submit(const std::filesystem::path& pdf, const std::string& title,
                                    const PrintQueueChoice& choice,
                                    std::chrono::milliseconds bound) {
  Load();
  QueueReply reply;
  int problem = 0;
  const int job = entry_->submit(pdf.c_str(), title.c_str(), static_cast<int>(choice.kind),
                                 choice.name.c_str(), static_cast<int>(bound.count()), &problem,
                                 TakeQueue, TakeWhy, &reply);
  // A positive job number means queued: 42 gives kQueued with job 42 and no reason. Zero or less
  // gives kNotQueued with job 0, the text from TakeWhy and the code left in problem.
  if (job > 0) return QueueOutcome{QueueState::kQueued, reply.queue, job, "", QueueProblem::kNone};
  return QueueOutcome{QueueState::kNotQueued, reply.queue, 0, reply.why,
                      static_cast<QueueProblem>(problem)};
}

}  // namespace tutor
