// SPDX-License-Identifier: GPL-3.0-or-later
// Key scripts of any bytes: every key is one character, or character 0 and a code, after a wait
// of at most a day, and only a last wait stands without a key; a script that only escapes "{"
// gives back its bytes one key each, without waits.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "runtime/headless/headless_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<tutor::ScriptedKey> keys = tutor::ParseKeyScript(script);
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string& key = keys[i].text;
      FUZZ_CHECK(key.size() == 1 || (key.size() == 2 && key[0] == '\0') ||
                 (key.empty() && i + 1 == keys.size() && keys[i].secondsBefore > 0));
      FUZZ_CHECK(keys[i].secondsBefore >= 0);
    }
  } catch (const std::invalid_argument&) {
  }
  std::string escaped;
  for (char c : script) escaped += c == '{' ? std::string("{{") : std::string(1, c);
  const std::vector<tutor::ScriptedKey> keys = tutor::ParseKeyScript(escaped);
  FUZZ_CHECK(keys.size() == script.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    FUZZ_CHECK(keys[i] == tutor::ScriptedKey(std::string(1, script[i])));
  }
  return 0;
}
