// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs part of a test in a forked child, for what must not touch the test process itself (a
// file size limit, a user id given up), and brings its answer back through a pipe.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace tutor::test_support {

// What body returned in the child; an exception it let out, or a child that died, comes back
// as a line starting "child:".
inline std::string InChildProcess(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) < 0) return "child: no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "child: no fork";
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string answer;
    try {
      answer = body();
    } catch (const std::exception& failure) {
      answer = std::string("child: ") + failure.what();
    }
    for (size_t done = 0; done < answer.size();) {
      const ssize_t wrote = ::write(pipeEnds[1], answer.data() + done, answer.size() - done);
      if (wrote <= 0) break;
      done += static_cast<size_t>(wrote);
    }
    // No exit handlers: the parent's objects, copied into the child, are the parent's to end.
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    answer.append(buffer, static_cast<size_t>(count));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child: died";
  return answer;
}

}  // namespace tutor::test_support
