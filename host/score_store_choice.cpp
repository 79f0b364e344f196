// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/score_store_choice.h"

#include <cstdlib>
#include <string>

#include "lessonlib/folder_score_store.h"
#ifdef TUTOR_HAVE_SERVER_CLIENT
#include "server/server_score_store.h"
#endif

namespace tutor {

// Picks where a run's results go while the one-argument Host is being built, so the system
// settings must be in the runtime before that.
std::string ServerAddress(const Runtime& runtime) {
  const char* variable = std::getenv(kServerVariable);
  // A variable set to the empty string counts as unset, so it cannot switch off the settings'
  // server line.
  if (variable != nullptr && *variable != '\0') return variable;
  const SystemSetting* setting = runtime.FindSystemSetting("server");
  return setting ? setting->value : "";
}

std::unique_ptr<score::ScoreStore> MakeScoreStore(Runtime& runtime) {
#ifdef TUTOR_HAVE_SERVER_CLIENT
  const std::string address = ServerAddress(runtime);
  if (!address.empty()) {
    // The notice callback holds the runtime by reference, so the runtime must outlive the store.
    return std::make_unique<score::ServerScoreStore>(
        address, runtime.DataFolder(),
        [&runtime](std::string text) { runtime.ShowNotice(std::move(text)); });
  }
#endif
  return std::make_unique<score::FolderScoreStore>(runtime);
}

}  // namespace tutor
