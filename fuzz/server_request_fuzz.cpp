// SPDX-License-Identifier: GPL-3.0-or-later
// A request of any bytes to the class server's handlers: the method, path, Origin,
// Sec-Fetch-Site, Content-Type and body, separated by zero bytes. Every answer is JSON with a
// status the server gives, and a request answered with an error writes nothing in any class.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_check.h"
#include "server/api.h"

namespace {

namespace fs = std::filesystem;

// Every file under the folder of classes with its size: what a request could have written.
std::map<std::string, uintmax_t> FolderState(const fs::path& folder) {
  std::map<std::string, uintmax_t> state;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    state[entry.path().string()] = entry.is_regular_file() ? entry.file_size() : 0;
  }
  return state;
}

tutor::server::ClassList& Classes() {
  static const fs::path folder = [] {
    char name[] = "/tmp/server-request-fuzz-XXXXXX";
    const char* made = ::mkdtemp(name);
    FUZZ_CHECK(made != nullptr);
    fs::create_directory(fs::path(made) / "4b");
    return fs::path(made);
  }();
  static tutor::server::ClassList classes(folder, tutor::server::ClassLayout::kFolderOfClasses);
  return classes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && parts.size() < 6) {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(data[i]);
    }
  }
  parts.resize(6);
  tutor::server::ApiRequest request{parts[0], parts[1], "127.0.0.1:8080", parts[2], parts[3],
                                    parts[4], parts[5], false, "10.0.0.7", "", {}};
  tutor::server::ClassList& classes = Classes();
  const auto before = FolderState(classes.Folder());
  static tutor::server::TeacherAccess teacher(std::nullopt, classes.Folder() / "waits");
  const std::optional<tutor::server::Reply> reply =
      tutor::server::HandleApi(classes, teacher, request);
  const auto after = FolderState(classes.Folder());
  if (!reply) {
    FUZZ_CHECK(before == after);
    return 0;
  }
  static constexpr int kStatuses[] = {200, 400, 401, 403, 404, 405, 409, 413, 415, 429, 503};
  FUZZ_CHECK(std::find(std::begin(kStatuses), std::end(kStatuses), reply->status) !=
             std::end(kStatuses));
  FUZZ_CHECK(!nlohmann::json::parse(reply->body, nullptr, false).is_discarded());
  if (reply->status != 200) FUZZ_CHECK(before == after);
  return 0;
}
