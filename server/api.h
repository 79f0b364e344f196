// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class server's requests, apart from the HTTP library that carries them, so that tests and
// the fuzz target reach every check: where a request goes, who may make it, what it may add.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/class_list.h"
#include "server/teacher_access.h"

namespace tutor::server {

// What of a request the answers depend on; the library has bounded and parsed it.
struct ApiRequest {
  std::string method;       // "GET", "POST", ...
  std::string path;         // without the query
  std::string host;         // the Host header
  std::string origin;       // the Origin header; "" without one
  std::string fetchSite;    // the Sec-Fetch-Site header; "" without one
  std::string contentType;  // the Content-Type header
  std::string body;
  bool secure = false;  // over TLS
  std::string remoteAddress;
  std::string cookie;  // the Cookie header
  std::map<std::string, std::string> query;
};

struct Reply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::string location;  // for a redirect
  std::vector<std::pair<std::string, std::string>> headers;
};

// A request's class and what it asks of the class: "/4b/api/sets" is class "4b", "api/sets"
// in a folder of classes; "/api/sets" is the one class's. nullopt when the path names no class.
struct Route {
  std::string className;
  std::string rest;
  bool needsSlash = false;  // "/4b": the class's address is "/4b/"
};
std::optional<Route> RouteOf(ClassLayout layout, std::string_view path);

// True for a request a page of another site could have made: its Origin is not this server's
// own, or the browser says it came from another site.
bool FromAnotherSite(const ApiRequest& request);

// The session cookie's value in a Cookie header; "" without one.
std::string SessionOf(std::string_view cookieHeader);

// The answer to a request of the server's interface ("api/..."); nullopt for any other path,
// which is the site's. Never throws.
std::optional<Reply> HandleApi(ClassList& classes, TeacherAccess& teacher,
                               const ApiRequest& request);

}  // namespace tutor::server
