// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web backend: the screen in the page's canvas, keys from the page (and its on-screen key
// pad), the browser's clock, tunes and beeps through Web Audio, print jobs as printable pages,
// and the data folder kept in the browser's storage. Every wait gives the browser its turn.
#include "runtime/backend.h"
#include "runtime/voice/speech_settings.h"

namespace tutor {

// speech is the site's own setting; this device's own choice of reading aloud, once made with
// F9 or the page's buttons, stands over its on or off.
Backend MakeWebBackend(const SpeechSettings& speech);

}  // namespace tutor
