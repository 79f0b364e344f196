// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/backend_factory.h"

#include "runtime/control.h"
#include "runtime/printout/printout_folder.h"
#ifdef TUTOR_HAVE_WINDOW
#include "runtime/window/window_backend.h"
#endif

namespace tutor {

// Picks the backend by request.kind: the headless branch returns at once, making a capture of its
// own when the request carries none, and the window branch runs only in a build with
// TUTOR_HAVE_WINDOW, throwing ServiceFault otherwise.
Backend MakeBackend(const BackendRequest& request) {
  if (request.kind == BackendKind::kHeadless) {
    auto capture = request.capture ? request.capture : std::make_shared<HeadlessCapture>();
    return MakeHeadlessBackend(capture, request.headless);
  }
#ifdef TUTOR_HAVE_WINDOW
  Backend backend = MakeWindowBackend(WindowOptions{request.dataFolder});
  // The printer is given backend.notices, so it can be made only after the backend.
  backend.printer =
      std::make_unique<PrintoutFolder>(request.dataFolder, request.printQueue, backend.notices);
  return backend;
#else
  throw ServiceFault("window: this build has no window; install libsdl2-dev and build again");
#endif
}

}  // namespace tutor
