// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/http_server.h"

#include <httplib.h>

#include <sys/socket.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "runtime/control.h"
#include "server/api.h"
#include "server/teacher_page.h"

namespace tutor::server {

namespace {

// A fixed set of workers and a bounded line of accepted connections: when it is full the
// acceptor waits, and new connections wait in the system's listen queue, so a flood of
// connections costs neither threads nor memory without end.
class BoundedQueue : public httplib::TaskQueue {
 public:
  // The threads start in the body, not in the initializer list, because Work uses the mutex, the
  // queue and stopping_, which is declared after threads_: by then every member is built.
  BoundedQueue(size_t workers, size_t mostWaiting) : mostWaiting_(mostWaiting) {
    for (size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }

  // The library calls this on its accepting thread with one job for each connection. With 48
  // workers busy and 64 jobs queued, the 113th connection blocks here until a worker takes a job.
  void enqueue(std::function<void()> job) override {
    std::unique_lock<std::mutex> hold(mutex_);
    roomy_.wait(hold, [&] { return jobs_.size() < mostWaiting_ || stopping_; });
    jobs_.push_back(std::move(job));
    ready_.notify_one();
  }

  // The flag is set under the lock so that a worker between its check and its sleep cannot miss
  // it; the joins run without the lock, which the workers need to finish. Must run before the
  // queue is destroyed, since destroying a std::thread that was not joined ends the program.
  void shutdown() override {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    roomy_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> hold(mutex_);
        ready_.wait(hold, [&] { return !jobs_.empty() || stopping_; });
        // An empty queue here means stopping_ is set; jobs still waiting at shutdown are run
        // before the workers leave.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        roomy_.notify_one();
      }
      job();
    }
  }

  size_t mostWaiting_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable roomy_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

// The library listens with a queue of 5 connections, which 30 tablets starting at once overflow;
// listening again on the bound socket sets a longer one.
constexpr int kListenQueue = 128;
// The socket is a protected member of the library's server, hence the subclass; being a template,
// it wraps the plain and the TLS server alike. The system may cap the length below kListenQueue.
template <class Library>
class LongQueue : public Library {
 public:
  using Library::Library;
  void LengthenListenQueue() { ::listen(this->svr_sock_, kListenQueue); }
};

void Send(httplib::Response& response, const Reply& reply) {
  response.status = reply.status;
  if (!reply.location.empty()) response.set_header("Location", reply.location);
  for (const auto& [name, value] : reply.headers) response.set_header(name.c_str(), value);
  response.set_content(reply.body, reply.contentType.c_str());
}

Reply Plain(int status, std::string text) {
  return {status, "text/plain", std::move(text), "", {}};
}

// The links are relative and end in a slash, so from the root the name 7b leads straight to /7b/
// and needs no redirect.
std::string ClassListPage(const std::vector<std::string>& names) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>Classes</title><style>body{font:24px/1.5 sans-serif;margin:2em}"
      "a{display:inline-block;margin:.3em;padding:.4em 1em;border-radius:12px;"
      "background:#55ffff;color:#000;text-decoration:none}</style></head><body>"
      "<h1>Which class are you in?</h1><p>";
  // Class names hold only letters, digits, '-' and '_': nothing to escape.
  for (const std::string& name : names) page += "<a href=\"" + name + "/\">" + name + "</a> ";
  if (names.empty()) page += "This server has no class folders yet.";
  return page + "</p></body></html>\n";
}

}  // namespace

ClassServer::ClassServer(const ServerOptions& options)
    : options_(options),
      classes_(options.folder, options.layout),
      teacher_(options.teacherCodeFile ? std::optional<std::string>(
                                             ReadTeacherCodeHash(*options.teacherCodeFile))
                                       : std::nullopt,
               options.folder / kGuessesFileName) {
  if (options.site) site_.emplace(*options.site);
  if (options.tlsCertificate || options.tlsKey) {
    if (!options.tlsCertificate || !options.tlsKey) {
      throw std::runtime_error("TLS needs both a certificate and a key file.");
    }
    auto tls = std::make_unique<LongQueue<httplib::SSLServer>>(options.tlsCertificate->c_str(),
                                                               options.tlsKey->c_str());
    // The library's constructor does not throw for a bad certificate or key; without this check
    // Bind would fail later and blame the address.
    if (!tls->is_valid()) {
      throw std::runtime_error("The TLS certificate " + options.tlsCertificate->string() +
                               " or its key " + options.tlsKey->string() +
                               " cannot be read or do not match.");
    }
    http_ = std::move(tls);
    secure_ = true;
  } else {
    http_ = std::make_unique<LongQueue<httplib::Server>>();
  }
  http_->new_task_queue = [] { return new BoundedQueue(kWorkers, kMostWaiting); };
  http_->set_payload_max_length(kMostBodyBytes);
  // A worker stays with its connection until that closes, so without these limits 48 silent
  // clients would hold all the workers.
  http_->set_read_timeout(kIdleSeconds);
  http_->set_write_timeout(kIdleSeconds);
  http_->set_keep_alive_timeout(kIdleSeconds);
  http_->set_keep_alive_max_count(1000);
  http_->set_tcp_nodelay(true);
  http_->set_default_headers({{"X-Content-Type-Options", "nosniff"},
                              {"Referrer-Policy", "same-origin"},
                              {"X-Frame-Options", "SAMEORIGIN"}});
  AddRoutes();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the whole
// type to delete it. http_ is the last member and so is destroyed first, while classes_ and
// teacher_, which its handlers use, still stand.
ClassServer::~ClassServer() = default;

void ClassServer::AddRoutes() {
  // HandleApi is asked first, whatever the method; what it leaves must be a GET or HEAD and is
  // looked up as class, teacher's page and site file, in that order. Several workers run this at
  // once, so what it shares must bear concurrent calls.
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    ApiRequest asked{request.method,
                     request.path,
                     request.get_header_value("Host"),
                     request.get_header_value("Origin"),
                     request.get_header_value("Sec-Fetch-Site"),
                     request.get_header_value("Content-Type"),
                     request.body,
                     secure_,
                     request.remote_addr,
                     request.get_header_value("Cookie"),
                     {request.params.begin(), request.params.end()}};
    if (std::optional<Reply> reply = HandleApi(classes_, teacher_, asked)) {
      // These answers must not be stored by a browser or proxy; the pages further down use
      // no-cache, which allows a copy but has it checked before each use.
      response.set_header("Cache-Control", "no-store");
      return Send(response, *reply);
    }
    if (request.method != "GET" && request.method != "HEAD") {
      return Send(response, Plain(405, "Only the server's requests take a body.\n"));
    }
    const std::optional<Route> route = RouteOf(classes_.Layout(), request.path);
    if (!route) {
      if (request.path == "/" && classes_.Layout() == ClassLayout::kFolderOfClasses) {
        return Send(response, {200, "text/html; charset=utf-8", ClassListPage(classes_.Names()), "",
                               {}});
      }
      return Send(response, Plain(404, "There is no such page here.\n"));
    }
    try {
      if (classes_.Find(route->className) == nullptr) {
        return Send(response, Plain(404, "There is no such class on this server.\n"));
      }
    } catch (const std::exception& fault) {
      return Send(response, Plain(503, std::string(fault.what()) + "\n"));
    }
    // Without the slash the page's relative links would resolve one folder too high: from /7b a
    // link to app.js means /app.js, from /7b/ it means /7b/app.js.
    if (route->needsSlash) {
      return Send(response, {301, "text/plain", "", "/" + route->className + "/", {}});
    }
    // Looked up before the site, so these pages work with no site configured and win over a site
    // file of the same name.
    if (const TeacherPageFile* page = FindTeacherPageFile(route->rest)) {
      response.set_header("Cache-Control", "no-cache");
      return Send(response, {200, std::string(page->contentType), std::string(page->text), "", {}});
    }
    if (!site_) return Send(response, Plain(404, "This server serves no site.\n"));
    try {
      if (std::optional<SiteFile> file = site_->Find(route->rest)) {
        response.set_header("Cache-Control", "no-cache");
        response.status = 200;
        response.set_content(std::move(file->bytes), file->contentType.c_str());
        return;
      }
    } catch (const ServiceFault&) {
      // Something else than a file stands at that name: not a page of the site.
    }
    Send(response, Plain(404, "There is no such page here.\n"));
  };
  // The library passes HEAD requests to the GET handlers, which is why handle lets both methods
  // through.
  http_->Get(".*", handle);
  http_->Post(".*", handle);
  http_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Send(response, {500, "application/json", R"({"error":"The server failed."})", "", {}});
      });
}

int ClassServer::Bind() {
  // Must run after the bind, which sets svr_sock_. The cast has to name the exact type the
  // constructor built, and secure_ tells which one that was.
  const auto lengthen = [&] {
    if (secure_) {
      static_cast<LongQueue<httplib::SSLServer>&>(*http_).LengthenListenQueue();
    } else {
      static_cast<LongQueue<httplib::Server>&>(*http_).LengthenListenQueue();
    }
  };
  // With port 0 the system chooses, and the library returns the chosen port, or a negative number
  // when the bind failed.
  if (options_.port == 0) {
    const int port = http_->bind_to_any_port(options_.host);
    if (port > 0) {
      lengthen();
      return port;
    }
  } else if (http_->bind_to_port(options_.host, options_.port)) {
    lengthen();
    return options_.port;
  }
  throw std::runtime_error("Cannot listen on " + options_.host + ":" +
                           std::to_string(options_.port) +
                           " (taken by another program, or not an address of this machine).");
}

// Blocks the calling thread while the server runs, so Stop has to come from another one; Bind must
// have succeeded first.
void ClassServer::Run() { http_->listen_after_bind(); }

void ClassServer::Stop() { http_->stop(); }

}  // namespace tutor::server
