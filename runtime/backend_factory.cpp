#include "runtime/backend_factory.h"

#include "runtime/control.h"
#ifdef TUTOR_HAVE_WINDOW
#include "runtime/window/window_backend.h"
#endif

namespace tutor {

Backend MakeBackend(const BackendRequest& request) {
  if (request.kind == BackendKind::kHeadless) {
    auto capture = request.capture ? request.capture : std::make_shared<HeadlessCapture>();
    return MakeHeadlessBackend(capture, request.headless);
  }
#ifdef TUTOR_HAVE_WINDOW
  return MakeWindowBackend(WindowOptions{request.dataFolder});
#else
  throw ServiceFault("window: this build has no window; install libsdl2-dev and build again");
#endif
}

}  // namespace tutor
