// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a program leaves: these exceptions unwind the running program back to the host, which
// then starts the next program, ends the run, or reports the stop. Flows that "do not return"
// are built on them, so restarting never deepens the stack.
#include <stdexcept>
#include <string>

namespace tutor {

// Start another program by name; the host hands it the shared block.
struct ProgramSwitch {
  std::string program;
};

// The program ends without starting another.
struct ProgramEnd {};

// The program stopped itself with a message of its own (the "WORD TOO LONG" stop).
struct ProgramStop {
  std::string message;
};

// The backend ended the run from outside: scripted keys used up, window closed, Ctrl+C.
struct RunEnded {
  std::string why;
};

// A runtime service failed (a file that cannot be opened, a bad music string). The message
// names the service, the object and the reason; the host ends the program with it.
class ServiceFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tutor
