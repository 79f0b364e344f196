// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module's entry point: the PDF writer and the print queue behind plain C calls.
#include "runtime/printout/module_entry.h"

#include <exception>
#include <string>

#include "runtime/printer/page_model.h"
#include "runtime/printout/module/cups_queue.h"
#include "runtime/printout/module/page_pdf.h"
#include "runtime/printout/module/paper_size.h"
#include "runtime/printout/print_queue.h"

namespace tutor {

namespace {

// Stands between the module's plain C table and its C++ code. The table's two functions turn C
// arguments into C++ objects, run the PDF writer or the queue submission, and turn results and
// exceptions into return values and text callbacks. CallbackSink passes the PDF bytes to the
// caller's write function, with the caller's sink pointer handed back untouched.
class CallbackSink : public ByteSink {
 public:
  CallbackSink(TutorPrintoutWrite write, void* sink) : write_(write), sink_(sink) {}
  bool Write(const unsigned char* data, size_t size) override {
    return write_(sink_, data, size) != 0;
  }

 private:
  TutorPrintoutWrite write_;
  void* sink_;
};

int WritePdf(const char* stream, size_t size, const char* title, TutorPrintoutWrite write,
             void* sink, TutorPrintoutText fault, void* faultReceiver) {
  try {
    CallbackSink pdf(write, sink);
    WritePagesAsPdf(LayOutPages(std::string_view(stream, size)), SystemPaperSize(), title, pdf);
    return 1;
  } catch (const std::exception& failure) {
    fault(faultReceiver, failure.what());
  } catch (...) {
    fault(faultReceiver, "printer: cannot make the PDF: unknown failure");
  }
  return 0;
}

// The problem starts as kRefused, so an exception before the outcome is known still leaves a valid
// value for the caller to read.
int Submit(const char* pdf, const char* title, int queueKind, const char* queueName,
           int waitMilliseconds, int* problem, TutorPrintoutText queue, TutorPrintoutText why,
           void* receiver) {
  *problem = static_cast<int>(QueueProblem::kRefused);
  try {
    const QueueOutcome outcome =
        SubmitToPrintQueue(pdf, title, SystemPaperSize(),
                           PrintQueueChoice{static_cast<QueueChoiceKind>(queueKind), queueName},
                           std::chrono::milliseconds(waitMilliseconds));
    queue(receiver, outcome.queue.c_str());
    *problem = static_cast<int>(outcome.problem);
    if (outcome.state == QueueState::kQueued) return outcome.jobId;
    why(receiver, outcome.why.c_str());
  } catch (const std::exception& failure) {
    why(receiver, failure.what());
  } catch (...) {
    why(receiver, "unknown failure");
  }
  return 0;
}

// The values follow the field order of TutorPrintoutEntry; a change of that layout needs a new
// kTutorPrintoutVersion.
constexpr TutorPrintoutEntry kEntry{kTutorPrintoutVersion, WritePdf, Submit};

}  // namespace

}  // namespace tutor

// C linkage keeps the name unmangled, equal to TUTOR_PRINTOUT_ENTRY_NAME, and default visibility
// keeps it exported even in a build that hides symbols.
extern "C" __attribute__((visibility("default"))) const TutorPrintoutEntry* tutor_printout_entry() {
  return &tutor::kEntry;
}
