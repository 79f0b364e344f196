// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tutor {

// SDL's ALSA driver lets the ALSA library write its own complaints to stderr ("ALSA lib
// confmisc.c:855:(...) cannot find card '0'") on a machine without a sound card, where the
// window simply stays silent. Called before the audio starts, this gives the library a handler
// that drops them; it loads the library by name, so the programs do not link it, and does
// nothing where it is missing.
void SilenceAlsaMessages();

}  // namespace tutor
