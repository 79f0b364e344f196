// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <iostream>

#include "server/set_entry.h"

namespace tutor::server {

namespace {

using Json = nlohmann::json;

Reply JsonReply(int status, const Json& body) {
  return {status, "application/json", body.dump(), ""};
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
    case SetOutcome::kAlreadyRecorded:
      break;
  }
  return "already-recorded";
}

Reply RecordSet(ClassRecord& record, const ApiRequest& request) {
  if (request.contentType.rfind("application/json", 0) != 0) {
    return ErrorReply(415, "A set is sent as application/json.");
  }
  const SetParse parsed = ParseSetEntry(request.body);
  if (!parsed.set) return ErrorReply(parsed.tooLarge ? 413 : 400, parsed.refusal);
  try {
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

}  // namespace

std::optional<Route> RouteOf(ClassLayout layout, std::string_view path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  path.remove_prefix(1);
  if (layout == ClassLayout::kOneClass) return Route{"", std::string(path)};
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  if (!IsClassName(name)) return std::nullopt;
  if (slash == std::string_view::npos) return Route{std::string(name), "", true};
  return Route{std::string(name), std::string(path.substr(slash + 1))};
}

bool FromAnotherSite(const ApiRequest& request) {
  if (!request.fetchSite.empty() && request.fetchSite != "same-origin" &&
      request.fetchSite != "none") {
    return true;
  }
  if (request.origin.empty()) return false;
  const std::string own = (request.secure ? "https://" : "http://") + request.host;
  return request.origin != own;
}

std::optional<Reply> HandleApi(ClassList& classes, const ApiRequest& request) {
  const std::optional<Route> route = RouteOf(classes.Layout(), request.path);
  if (!route || route->needsSlash || route->rest.rfind("api/", 0) != 0) return std::nullopt;
  try {
    if (FromAnotherSite(request)) return ErrorReply(403, "Requests from other sites are refused.");
    ClassRecord* record = classes.Find(route->className);
    if (record == nullptr) return ErrorReply(404, "There is no such class on this server.");
    const std::string_view asked = std::string_view(route->rest).substr(4);
    if (asked == "hello") {
      if (request.method != "GET") return ErrorReply(405, "Ask with GET.");
      return JsonReply(200, Json{{"server", "tutorhub-server"}, {"class", route->className}});
    }
    if (asked == "sets") {
      if (request.method != "POST") return ErrorReply(405, "Send a set with POST.");
      return RecordSet(*record, request);
    }
    return ErrorReply(404, "The server has no such request.");
  } catch (const std::exception& fault) {
    std::cerr << "tutorhub-server: " << fault.what() << "\n";
    return ErrorReply(503, std::string("The class folder cannot be read: ") + fault.what());
  }
}

}  // namespace tutor::server
