// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class server on the HTTP library: bounded bodies, connections and idle time, the site's
// files and the requests of api.h, over plain HTTP or TLS.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/class_list.h"
#include "server/site_files.h"
#include "server/teacher_access.h"

namespace httplib {
class Server;
}

namespace tutor::server {

// The most bytes of a request's body: a set is a few hundred.
inline constexpr size_t kMostBodyBytes = 16 * 1024;
// Connections served at once, and accepted ones waiting for a worker; further ones wait in the
// system's queue until one of these ends.
inline constexpr size_t kWorkers = 48;
inline constexpr size_t kMostWaiting = 64;
// Seconds a connection may take to send a request or read a reply, or stay idle between two.
inline constexpr int kIdleSeconds = 5;

struct ServerOptions {
  std::filesystem::path folder;
  ClassLayout layout = ClassLayout::kOneClass;
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port
  std::optional<std::filesystem::path> site;
  std::optional<std::filesystem::path> tlsCertificate;
  std::optional<std::filesystem::path> tlsKey;
  // The file holding the teacher code's hash; none: the teacher's page stays closed.
  std::optional<std::filesystem::path> teacherCodeFile;
};

// Where the waits of wrong teacher codes are kept, in the server's folder.
inline constexpr const char* kGuessesFileName = "server-teacher-waits";

class ClassServer {
 public:
  explicit ClassServer(const ServerOptions& options);
  ~ClassServer();
  ClassServer(const ClassServer&) = delete;
  ClassServer& operator=(const ClassServer&) = delete;

  // Binds the address; returns the port (the one chosen when 0 was asked). Throws
  // std::runtime_error saying why it cannot.
  int Bind();
  // Serves until Stop.
  void Run();
  void Stop();
  bool Secure() const { return secure_; }

 private:
  void AddRoutes();

  ServerOptions options_;
  bool secure_ = false;
  ClassList classes_;
  TeacherAccess teacher_;
  std::optional<SiteFiles> site_;
  std::unique_ptr<httplib::Server> http_;
};

}  // namespace tutor::server
