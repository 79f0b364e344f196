// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's figures on this machine, all on 127.0.0.1: sets recorded per second with
// every set on disk before its reply (goal at least 500), beside the disk's own rate of
// synchronous writes in the same folder (the limit); the 99th percentile of the reply time
// with 30 tablets sending at once (goal under 50 ms); the server's memory at rest (goal under
// 20 MB) and after the load; and the site's first load over the server (when a built site is
// given in TUTOR_BENCH_SITE or stands in build-web/site).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/headless_rig.h"
#include "tests/server_rig.h"

namespace tutor {
namespace {

using Clock = std::chrono::steady_clock;
using test_support::ServerProcess;
using test_support::TempFolder;

constexpr int kTablets = 30;
constexpr int kSetsEach = 100;

// The server's resident memory, from the kernel's account of the process.
double ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return -1;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::string SetBody(int tablet, int number, const std::string& today) {
  char id[32];
  std::snprintf(id, sizeof id, "bench-%02d-%05d", tablet, number);
  char time[32];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", number / 3600, number / 60 % 60,
                number % 60);
  return nlohmann::json{{"id", id},           {"recordName", "Class 4b"},
                        {"greetName", "P" + std::to_string(tablet)},
                        {"lesson", 1},        {"modeSlot", 2},
                        {"problems", 20},     {"right", number % 21},
                        {"date", today},      {"time", time}}
      .dump();
}

// The disk's own limit: appends of a history line's size, each followed by fsync.
void BM_DiskSynchronousWrites(benchmark::State& state) {
  TempFolder folder;
  const int fd = ::open((folder.path() / "probe").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  const std::string line(48, 'x');
  for (auto _ : state) {
    benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
    ::fsync(fd);
  }
  ::close(fd);
  state.counters["writes_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DiskSynchronousWrites)->MinTime(2.0)->UseRealTime();

void BM_SetsThroughTheServer(benchmark::State& state) {
  const std::string today = Today();
  for (auto _ : state) {
    state.PauseTiming();
    TempFolder folder;
    ServerProcess server({"--dir", folder.path().string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    state.counters["rest_MB"] = ResidentMegabytes(server.Pid());
    std::vector<std::vector<double>> replies(kTablets);
    std::atomic<int> failed{0};
    state.ResumeTiming();
    std::vector<std::thread> tablets;
    for (int tablet = 0; tablet < kTablets; ++tablet) {
      tablets.emplace_back([&, tablet] {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        for (int number = 0; number < kSetsEach; ++number) {
          const auto start = Clock::now();
          const auto reply =
              client.Post("/api/sets", SetBody(tablet, number, today), "application/json");
          replies[tablet].push_back(
              std::chrono::duration<double, std::milli>(Clock::now() - start).count());
          if (!reply || reply->status != 200) ++failed;
        }
      });
    }
    for (std::thread& tablet : tablets) tablet.join();
    state.PauseTiming();
    state.counters["loaded_MB"] = ResidentMegabytes(server.Pid());
    std::vector<double> all;
    for (const auto& each : replies) all.insert(all.end(), each.begin(), each.end());
    std::sort(all.begin(), all.end());
    state.counters["p50_ms"] = all[all.size() / 2];
    state.counters["p99_ms"] = all[all.size() * 99 / 100];
    state.counters["failed"] = failed.load();
    state.ResumeTiming();
  }
  state.counters["sets_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kTablets * kSetsEach, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SetsThroughTheServer)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// What a tablet fetches the first time it opens the site: every file of the site.
void BM_SiteFirstLoad(benchmark::State& state) {
  const char* given = std::getenv("TUTOR_BENCH_SITE");
  const std::filesystem::path site = given ? given : TUTOR_SOURCE_DIR "/build-web/site";
  if (!std::filesystem::exists(site / "tutor.wasm")) {
    state.SkipWithError("no built site: ./tutor web, or TUTOR_BENCH_SITE=FOLDER");
    return;
  }
  TempFolder folder;
  ServerProcess server({"--dir", folder.path().string(), "--site", site.string()});
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(site)) {
    names.push_back(entry.path().filename().string());
  }
  double bytes = 0;
  for (auto _ : state) {
    httplib::Client client("127.0.0.1", server.Port());
    bytes = 0;
    for (const std::string& name : names) {
      const auto reply = client.Get(("/" + name).c_str());
      if (!reply || reply->status != 200) state.SkipWithError(("cannot fetch " + name).c_str());
      if (reply) bytes += static_cast<double>(reply->body.size());
    }
  }
  state.counters["site_MB"] = bytes / (1 << 20);
}
BENCHMARK(BM_SiteFirstLoad)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tutor
