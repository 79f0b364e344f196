// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disk that is full from a given size on, for tests of what a write leaves behind.
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>

#include "runtime/control.h"
#include "tests/child_process.h"

namespace tutor::test_support {

// Runs work in a child process that may write no more than `limit` bytes into any file, as on a
// disk full from there on; returns the message of the ServiceFault work ended with, or
// "no fault", passed back through a pipe.
inline std::string FaultOnFullDisk(rlim_t limit, const std::function<void()>& work) {
  return InChildProcess([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit fileSize = {limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    try {
      work();
    } catch (const ServiceFault& fault) {
      return std::string(fault.what());
    }
    return std::string("no fault");
  });
}

}  // namespace tutor::test_support
