// SPDX-License-Identifier: GPL-3.0-or-later
// The host in a web page: the page (runtime/web/site) mounts the data folder from the browser's
// storage and loads it, then starts this. The page's address may name the program to start
// ("?program=colsum", as the desktop's commands do) and, for tests and demonstrations, the random
// numbers to give first ("?random=0.568,0.275"). The school's settings file beside the site
// (host/site_settings.h) can start reading aloud off and set the teacher code, which the page
// checks.
#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/site_settings.h"
#include "runtime/control.h"
#include "runtime/web/page_bridge.h"
#include "runtime/web/web_backend.h"
#include "runtime/web/web_session.h"
#include "tutorhub/teacher/score_import.h"
#include "tutorhub/teacher/teacher_code.h"

namespace {

using namespace tutor;

constexpr const char* kDataFolder = "/data";

EM_JS(char*, tutor_page_query, (const char* key), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(key)) || "";
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

std::string Query(const char* key) {
  char* text = tutor_page_query(key);
  std::string value = text;
  std::free(text);
  return value;
}

// Values outside [0, 1) or that do not read as numbers are left out.
std::vector<double> RandomValues(const std::string& list) {
  std::vector<double> values;
  std::stringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    char* end = nullptr;
    const double value = std::strtod(item.c_str(), &end);
    if (end != item.c_str() && *end == '\0' && value >= 0.0 && value < 1.0) values.push_back(value);
  }
  return values;
}

std::string EndingMessage(const RunResult& result) {
  switch (result.ending) {
    case RunEnding::kEnded:
    case RunEnding::kRunEnded:
      return "";
    case RunEnding::kStopped:
    case RunEnding::kFault:
    case RunEnding::kUnknownProgram:
      return result.program + ": " + result.message;
  }
  return "";
}

// The teacher code's hash is checked by the page's Argon2id library.
void UsePageCodeCheck() {
  hub::UsePlatformCodeCheck(
      {[](std::string_view hash) {
         return page::CodeHashReadable(std::string(hash)) ? hub::HashForm::kArgon2id
                                                           : hub::HashForm::kMalformed;
       },
       [](std::string_view hash, std::string_view code) {
         return page::CodeMatchesHash(std::string(hash), code) ? hub::CodeCheck::kRight
                                                               : hub::CodeCheck::kWrong;
       }});
}

}  // namespace

int main() {
  std::string program = Query("program");
  if (program.empty()) program = "tutorhub";
  std::string message;
  UsePageCodeCheck();
  try {
    const SiteSettings site = ReadSiteSettings(page::SiteSettings());
    if (!site.trouble.empty()) page::SettingsTrouble(site.trouble);
    Backend backend = MakeWebBackend(site.speech);
    Runtime runtime(backend, kDataFolder);
    if (site.teacherCode) runtime.SetSystemSetting("teacher-code", *site.teacherCode);
    runtime.random().GiveNextValues(RandomValues(Query("random")));
    Host host(runtime);
    // Into the store the programs record in, as the teacher's view reads it.
    WebSession::Get().SetImporter([&host](const std::vector<std::filesystem::path>& picked) {
      return hub::AddResultsFromFiles(host.scores(), picked);
    });
    message = EndingMessage(host.Run(program, DefaultSharedBlock()));
    WebSession::Get().SetImporter(nullptr);
    WebSession::Get().FinishDataAccess();  // what the last program recorded
  } catch (const std::exception& error) {
    WebSession::Get().SetImporter(nullptr);
    message = program + ": unexpected error: " + error.what();
  }
  page::RunEnded(message);
  return 0;
}
