// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disk that is full from a given size on, for tests of what a write leaves behind.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "runtime/control.h"

namespace tutor::test_support {

// Runs work in a child process that may write no more than `limit` bytes into any file, as on a
// disk full from there on; returns the message of the ServiceFault work ended with, or
// "no fault", passed back through a pipe.
inline std::string FaultOnFullDisk(rlim_t limit, const std::function<void()>& work) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) < 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit fileSize = {limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    std::string message = "no fault";
    try {
      work();
    } catch (const ServiceFault& fault) {
      message = fault.what();
    }
    (void)!::write(pipeEnds[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string message;
  char buffer[256];
  for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    message.append(buffer, static_cast<size_t>(count));
  }
  ::close(pipeEnds[0]);
  ::waitpid(child, nullptr, 0);
  return message;
}

}  // namespace tutor::test_support
