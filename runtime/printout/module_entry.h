// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one entry point of the printing module. Everything that needs cairo, fontconfig, libcups
// or libpaper lives in that module, which the printer loads at its first job, so that a program
// that never prints never maps those libraries. Only plain C types cross between the two: they
// share no C++ object and no exception.
#include <stddef.h>

extern "C" {

// The entry point's name, and the layout of its table; a module of another layout is refused.
#define TUTOR_PRINTOUT_ENTRY_NAME "tutor_printout_entry"
enum { kTutorPrintoutVersion = 2 };

// Takes bytes of the PDF; 0 when they could not be written (the sink keeps the reason).
typedef int (*TutorPrintoutWrite)(void* sink, const unsigned char* data, size_t size);
// Hands over a text (a fault, a queue's name, a reason), valid only during the call.
typedef void (*TutorPrintoutText)(void* receiver, const char* text);

struct TutorPrintoutEntry {
  int version;  // kTutorPrintoutVersion
  // The PDF of a line-printer byte stream, titled title, on the system's paper, written through
  // write. 1 when made or when the sink failed (the sink knows why); 0 on any other failure, with
  // the reason handed to fault.
  int (*writePdf)(const char* stream, size_t size, const char* title, TutorPrintoutWrite write,
                  void* sink, TutorPrintoutText fault, void* faultReceiver);
  // Hands the PDF file to the print queue as one job titled title, taking at most
  // waitMilliseconds over it; queueKind is a QueueChoiceKind and queueName the queue it names.
  // The job's number when queued, 0 when not. Either way the queue's name (the one asked for,
  // when not queued) goes to queue; when not queued, the reason to why and its QueueProblem to
  // *problem.
  int (*submit)(const char* pdf, const char* title, int queueKind, const char* queueName,
                int waitMilliseconds, int* problem, TutorPrintoutText queue,
                TutorPrintoutText why, void* receiver);
};

typedef const struct TutorPrintoutEntry* (*TutorPrintoutEntryFunction)(void);

}  // extern "C"
