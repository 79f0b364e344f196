// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <iostream>

#include "server/set_entry.h"
#include "tutorhub/teacher/class_progress.h"
#include "tutorhub/teacher/progress_reports.h"

namespace tutor::server {

namespace {

using Json = nlohmann::json;

// Answers the class server's JSON interface. HandleApi splits the path with RouteOf, refuses
// requests from other sites, finds the class and passes the request to RecordSet or TeacherRequest
// by the words after "api/". Apart from logging in and out, the teacher's requests need a session
// that TeacherAccess admits; its value travels in a cookie that SessionCookie writes and SessionOf
// reads back. Refusals leave as a JSON object with an "error" sentence, and a fault thrown while a
// request is handled becomes a 503.
Reply JsonReply(int status, const Json& body) {
  return {status, "application/json", body.dump(), "", {}};
}

// An error's reply: the sentence is for the page to show.
Reply ErrorReply(int status, std::string_view why) {
  return JsonReply(status, Json{{"error", std::string(why)}});
}

const char* OutcomeName(SetOutcome outcome) {
  switch (outcome) {
    case SetOutcome::kRecorded:
      return "recorded";
    case SetOutcome::kKeptNewer:
      return "kept-newer";
    // Leaves the switch for the return at the end, so the function returns a name on every path.
    case SetOutcome::kAlreadyRecorded:
      break;
  }
  return "already-recorded";
}

Reply RecordSet(ClassRecord& record, const ApiRequest& request) {
  // Only the beginning is compared, so a type with parameters such as "application/json;
  // charset=utf-8" passes.
  if (request.contentType.rfind("application/json", 0) != 0) {
    return ErrorReply(415, "A set is sent as application/json.");
  }
  const SetParse parsed = ParseSetEntry(request.body);
  if (!parsed.set) return ErrorReply(parsed.tooLarge ? 413 : 400, parsed.refusal);
  try {
    // All three outcomes are a 200, so a device that resends a set learns that it is kept and can
    // stop sending. A 409 says the id belongs to a different set, and a 503 that the folder
    // failed.
    return JsonReply(200, Json{{"outcome", OutcomeName(record.Record(*parsed.set))},
                               {"id", parsed.set->id}});
  } catch (const SetIdTaken& taken) {
    return ErrorReply(409, taken.what());
  } catch (const FolderFault& fault) {
    std::cerr << "tutorhub-server: " << record.Folder().string() << ": " << fault.what() << "\n";
    return ErrorReply(503, std::string("The class folder cannot keep results just now: ") +
                               fault.what());
  }
}

Reply NeedsSession() {
  return ErrorReply(401, "The teacher's page needs the teacher code.");
}

// Path=/ makes the browser send the cookie to every class's address, so one login serves them all.
// HttpOnly hides it from page scripts, and SameSite=Strict keeps it off requests that other sites
// start. Without Max-Age it lasts as long as the browser's session; Max-Age=0 deletes it at once.
// Secure is added only over TLS, as browsers refuse such a cookie over plain HTTP.
std::string SessionCookie(const std::string& value, bool secure, bool ending) {
  std::string cookie = std::string(kSessionCookie) + "=" + value +
                       "; Path=/; HttpOnly; SameSite=Strict";
  if (ending) cookie += "; Max-Age=0";
  if (secure) cookie += "; Secure";
  return cookie;
}

Reply TrySession(TeacherAccess& teacher, const ApiRequest& request) {
  if (request.method != "POST") return ErrorReply(405, "Send the code with POST.");
  // With exceptions turned off, a malformed body parses to a discarded value, which is not an
  // object and so gets the 400 below.
  const Json body = Json::parse(request.body, nullptr, false);
  if (!body.is_object() || !body.contains("code") || !body["code"].is_string()) {
    return ErrorReply(400, "Send the code as {\"code\": \"...\"}.");
  }
  const CodeTry tried = teacher.TryCode(request.remoteAddress, body["code"].get<std::string>(),
                                        TeacherAccess::Clock::now());
  switch (tried.answer) {
    case CodeAnswer::kRight: {
      Reply reply = JsonReply(200, Json{{"teacher", true}});
      reply.headers.emplace_back("Set-Cookie",
                                 SessionCookie(tried.session, request.secure, false));
      return reply;
    }
    case CodeAnswer::kWait: {
      Reply reply = JsonReply(429, Json{{"error", "Too many wrong codes: wait, then try again."},
                                        {"wait", tried.wait.count()}});
      // Retry-After counts in seconds; the same number goes into the body for the page.
      reply.headers.emplace_back("Retry-After", std::to_string(tried.wait.count()));
      return reply;
    }
    case CodeAnswer::kNoCodeSet:
      return ErrorReply(403, "No teacher code is set for this server: the technician names its "
                             "file in server-teacher-code-file.");
    case CodeAnswer::kWrong:
      break;
  }
  // A wrong code also carries its wait, so the page can tell how long to hold back before the next
  // try.
  return JsonReply(403, Json{{"error", "That is not the teacher code."},
                             {"wait", tried.wait.count()}});
}

// Gives one slot for each scored mode, in the order of hub::kScoredModes. ModesJson walks the same
// table, so slots and headings line up, and lesson with modeSlot identifies a slot in both.
Json PupilJson(const hub::PupilProgress& pupil) {
  Json slots = Json::array();
  for (const hub::ScoredMode& mode : hub::kScoredModes) {
    const hub::SlotResult& slot = pupil.Slot(mode.lesson, mode.modeSlot);
    slots.push_back(Json{{"lesson", mode.lesson},
                         {"modeSlot", mode.modeSlot},
                         {"problems", slot.problems},
                         {"right", slot.right},
                         {"standing", std::string(hub::StandingOf(slot).word)}});
  }
  return Json{{"recordName", pupil.recordName},
              {"greetName", pupil.greetName},
              {"lastSet", pupil.lastSetDate},
              {"trend", std::string(hub::TrendWord(pupil.trend))},
              {"slots", std::move(slots)}};
}

Json ModesJson() {
  Json modes = Json::array();
  for (const hub::ScoredMode& mode : hub::kScoredModes) {
    modes.push_back(Json{{"lesson", mode.lesson},
                         {"modeSlot", mode.modeSlot},
                         {"lessonTitle", std::string(mode.lessonTitle)},
                         {"modeName", std::string(mode.modeName)},
                         {"shortName", std::string(mode.shortName)}});
  }
  return modes;
}

// The teacher's requests: every one behind a session.
Reply TeacherRequest(ClassList& classes, TeacherAccess& teacher, ClassRecord& record,
                     const Route& route, std::string_view asked, const ApiRequest& request) {
  // Logging in comes before the session check, since no session exists yet. Logging out does too,
  // so that a session no longer admitted still gets its cookie deleted.
  if (asked == "session") return TrySession(teacher, request);
  const std::string session = SessionOf(request.cookie);
  if (asked == "logout") {
    if (request.method != "POST") return ErrorReply(405, "Log out with POST.");
    teacher.EndSession(session);
    Reply reply = JsonReply(200, Json{{"teacher", false}});
    reply.headers.emplace_back("Set-Cookie", SessionCookie("", request.secure, true));
    return reply;
  }
  // Everything below needs a session. Without one even an unknown request gets 401, not 404.
  if (!teacher.Admits(session, TeacherAccess::Clock::now())) return NeedsSession();
  if (request.method != "GET") return ErrorReply(405, "Ask with GET.");
  // Works on a copy read under the class's lock, so building the answer does not hold up sets
  // being recorded.
  const score::ClassRecords copy = record.ReadForTeacher();
  const std::vector<hub::PupilProgress> pupils =
      hub::BuildClassProgress(copy.records, copy.history);
  if (asked == "class") {
    Json list = Json::array();
    for (const hub::PupilProgress& pupil : pupils) list.push_back(PupilJson(pupil));
    Json others = Json::array();
    // The names include the class being shown; with a single class at the root the list is empty.
    for (const std::string& name : classes.Names()) others.push_back(name);
    return JsonReply(200, Json{{"class", route.className},
                               {"classes", std::move(others)},
                               {"modes", ModesJson()},
                               {"pupils", std::move(list)},
                               {"notes", copy.notes}});
  }
  if (asked == "pupil") {
    const auto recordName = request.query.find("recordName");
    const auto greetName = request.query.find("greetName");
    // Both names are needed because a pupil is told apart by the pair; a history line counts only
    // when both match exactly. A pair without lines gives an empty list, not an error.
    if (recordName == request.query.end() || greetName == request.query.end()) {
      return ErrorReply(400, "Name the pupil: recordName and greetName.");
    }
    Json sets = Json::array();
    history::ForEachEntry(copy.history, [&](const history::HistoryEntryView& entry) {
      if (entry.recordName != recordName->second || entry.greetName != greetName->second) return;
      sets.push_back(Json{{"date", std::string(entry.date)},
                          {"time", std::string(entry.time)},
                          {"lesson", entry.lesson},
                          {"modeSlot", entry.modeSlot},
                          {"problems", entry.problems},
                          {"right", entry.right}});
    });
    return JsonReply(200, Json{{"sets", std::move(sets)}});
  }
  if (asked == "export.csv") {
    Reply reply{200, "text/csv; charset=utf-8", hub::ClassProgressCsv(pupils), "", {}};
    // The name passed IsClassName in RouteOf, so it holds no quote or line break that could spoil
    // the header. Class "4b" gives progress-4b.csv, the single class progress-class.csv.
    const std::string name = route.className.empty() ? "class" : route.className;
    reply.headers.emplace_back("Content-Disposition",
                               "attachment; filename=\"progress-" + name + ".csv\"");
    return reply;
  }
  return ErrorReply(404, "The server has no such request.");
}

}  // namespace

// Walks the header pair by pair and returns the first match. From "a=1; b=2" it looks at "a=1",
// then at " b=2" with its leading blank removed.
std::string SessionOf(std::string_view cookieHeader) {
  while (!cookieHeader.empty()) {
    const size_t end = cookieHeader.find(';');
    std::string_view pair = cookieHeader.substr(0, end);
    // The last pair has no ';', so all that remains is dropped; npos + 1 would wrap to 0 and the
    // loop would never end.
    cookieHeader.remove_prefix(end == std::string_view::npos ? cookieHeader.size() : end + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // The length test comes first so that the '=' can be looked up after the name. That '=' keeps
    // out a cookie whose longer name merely begins the same way.
    if (pair.size() > kSessionCookie.size() && pair.substr(0, kSessionCookie.size()) ==
                                                   kSessionCookie &&
        pair[kSessionCookie.size()] == '=') {
      return std::string(pair.substr(kSessionCookie.size() + 1));
    }
  }
  return "";
}

std::optional<Route> RouteOf(ClassLayout layout, std::string_view path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  path.remove_prefix(1);
  // With one class the whole path belongs to it, and no part is taken as a class name.
  if (layout == ClassLayout::kOneClass) return Route{"", std::string(path)};
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  if (!IsClassName(name)) return std::nullopt;
  // "/4b" sets needsSlash, while "/4b/" gives an empty rest without it. For "/" the name is empty
  // and IsClassName refuses it.
  if (slash == std::string_view::npos) return Route{std::string(name), "", true};
  return Route{std::string(name), std::string(path.substr(slash + 1))};
}

bool FromAnotherSite(const ApiRequest& request) {
  // An absent header is no ground for refusal, as programs other than browsers send none. "none"
  // stands for an address the user opened directly; "same-site", a sibling host, is refused.
  if (!request.fetchSite.empty() && request.fetchSite != "same-origin" &&
      request.fetchSite != "none") {
    return true;
  }
  if (request.origin.empty()) return false;
  const std::string own = (request.secure ? "https://" : "http://") + request.host;
  return request.origin != own;
}

std::optional<Reply> HandleApi(ClassList& classes, TeacherAccess& teacher,
                               const ApiRequest& request) {
  const std::optional<Route> route = RouteOf(classes.Layout(), request.path);
  if (!route || route->needsSlash || route->rest.rfind("api/", 0) != 0) return std::nullopt;
  try {
    if (FromAnotherSite(request)) return ErrorReply(403, "Requests from other sites are refused.");
    ClassRecord* record = classes.Find(route->className);
    if (record == nullptr) return ErrorReply(404, "There is no such class on this server.");
    // Cuts off the four characters of "api/". The view points into route, which lives until the
    // function returns.
    const std::string_view asked = std::string_view(route->rest).substr(4);
    if (asked == "hello") {
      if (request.method != "GET") return ErrorReply(405, "Ask with GET.");
      return JsonReply(200, Json{{"server", "tutorhub-server"}, {"class", route->className}});
    }
    if (asked == "sets") {
      if (request.method != "POST") return ErrorReply(405, "Send a set with POST.");
      return RecordSet(*record, request);
    }
    if (asked.rfind("teacher/", 0) == 0) {
      // Cuts off the eight characters of "teacher/", so "api/teacher/class" arrives as "class".
      return TeacherRequest(classes, teacher, *record, *route, asked.substr(8), request);
    }
    return ErrorReply(404, "The server has no such request.");
  } catch (const std::exception& fault) {
    std::cerr << "tutorhub-server: " << fault.what() << "\n";
    return ErrorReply(503, std::string("The class folder cannot be read: ") + fault.what());
  }
}

}  // namespace tutor::server
