// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/alsa_messages.h"

#include <dlfcn.h>

namespace tutor {
namespace {

// snd_lib_error_handler_t of <alsa/error.h>.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAlsaMessages() {
  static const bool done = [] {
    // Kept loaded: SDL opens the same library by the same name and shares this copy.
    void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    auto setHandler =
        reinterpret_cast<SetAlsaErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"));
    if (setHandler == nullptr) return false;
    setHandler(&DropAlsaMessage);
    return true;
  }();
  (void)done;
}

}  // namespace tutor
