// SPDX-License-Identifier: GPL-3.0-or-later
// The class server as tablets meet it, a process on 127.0.0.1: thirty tablets sending at once,
// the server killed in the middle and started again, and hostile requests that must write
// nothing. Every exchange is bounded in count and time.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lessonlib/score_history.h"
#include "tests/server_rig.h"
#include "tests/test_support.h"

namespace tutor::server {
namespace {

using Json = nlohmann::json;
using test_support::RawExchange;
using test_support::ServerProcess;
using test_support::TempFolder;

// The tablet's number becomes the seconds of its sets' times and two digits of their ids, so it
// must stay below 60. The digits expected from Scores.DAT below are worked out for twenty sets
// each.
constexpr int kTablets = 30;
constexpr int kSetsEach = 20;

// An absent file gives an empty string, which the history check then sees as no entries.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Tablet t's set n: its own pupil, a time of its own, counts that tell the sets apart.
Json TabletSet(int tablet, int number) {
  // The fixed widths matter: the test that kills the server cuts the tablet and set numbers back
  // out of the id by position. Tablet 7's set 12 is tablet-07-0012, made at 08:12:07.
  char id[32];
  std::snprintf(id, sizeof id, "tablet-%02d-%04d", tablet, number);
  char time[32];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", 8 + number / 60, number % 60, tablet);
  return Json{{"id", id},
              {"recordName", "Class 4b"},
              {"greetName", "Pupil" + std::to_string(tablet)},
              {"lesson", 1 + number % 2},
              {"modeSlot", 1 + (number / 2) % 2},
              {"problems", 20},
              {"right", number},
              {"date", Today()},
              {"time", time}};
}

// Sends one set; true when the server said it is kept. Why not, in `why` when given.
bool Send(httplib::Client& client, const Json& set, std::string* why = nullptr) {
  // The reply is empty when no HTTP answer came at all, so it is tested before its status is read;
  // the two failures get different words in why.
  const auto reply = client.Post("/api/sets", set.dump(), "application/json");
  if (!reply || reply->status != 200) {
    if (why) {
      *why = reply ? std::to_string(reply->status) + " " + reply->body
                   : "no answer: " + httplib::to_string(reply.error());
    }
    return false;
  }
  // With exceptions turned off, a body that is not JSON parses to a discarded value, which is no
  // object, and the set counts as not kept. The answer must also repeat the set's own id, so a
  // bare 200 is not enough.
  const Json answer = Json::parse(reply->body, nullptr, false);
  return answer.is_object() && answer.value("id", "") == set["id"];
}

// Keep-alive lets a tablet send its sets over one connection, and no-delay stops small requests
// from being held back to be joined. The timeouts, in seconds, keep a dead server from hanging a
// thread.
httplib::Client ClientOf(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  return client;
}

// The history's entries as "greet name/time", each counted.
std::map<std::string, int> HistoryCounts(const std::filesystem::path& folder) {
  std::map<std::string, int> counts;
  for (const auto& entry : history::ParseHistory(ReadBytes(folder / "history.csv"))) {
    // Tablet and time together make the key unique to a set, so a count of 2 means that a resend
    // was written as a second entry.
    ++counts[entry.greetName + "/" + entry.time];
  }
  return counts;
}

TEST(ClassServer, ThirtyTabletsSendingTwentySetsEachAtOnceLeaveSixHundredSets) {
  TempFolder folder;
  ServerProcess server({"--dir", folder.path().string()});
  std::atomic<int> kept{0};
  std::vector<std::thread> tablets;
  for (int tablet = 0; tablet < kTablets; ++tablet) {
    // The tablet number is captured by value because the loop changes it while the threads run;
    // the rest is shared by reference and outlives them through the join below.
    tablets.emplace_back([&, tablet] {
      httplib::Client client = ClientOf(server.Port());
      for (int number = 0; number < kSetsEach; ++number) {
        // Just the first sending adds to the count, so the total can be held against 600. The
        // repeats of sets 0, 5, 10 and 15 show up, if wrongly counted, in the history.
        if (Send(client, TabletSet(tablet, number))) ++kept;
        // A tablet that lost the answer sends again: every fifth set goes twice.
        if (number % 5 == 0) Send(client, TabletSet(tablet, number));
      }
    });
  }
  // The files are read after the join, when no request is under way any more.
  for (std::thread& tablet : tablets) tablet.join();
  EXPECT_EQ(kept.load(), kTablets * kSetsEach);
  const auto counts = HistoryCounts(folder.path());
  EXPECT_EQ(counts.size(), size_t{kTablets * kSetsEach});
  for (const auto& [set, count] : counts) EXPECT_EQ(count, 1) << set << " counted twice";
  // One record a pupil, each slot holding that pupil's last set in it.
  const std::string scores = ReadBytes(folder.path() / "Scores.DAT");
  // A record is 22 columns of names and 32 digits, 54 bytes without a line end, so thirty pupils
  // make 1620 bytes.
  ASSERT_EQ(scores.size(), size_t{54 * kTablets});
  for (size_t offset = 0; offset < scores.size(); offset += 54) {
    // Sets 16 to 19 are the last in their slots. Set 16 has lesson 1, slot 1; set 17 lesson 2,
    // slot 1; set 18 lesson 1, slot 2; set 19 lesson 2, slot 2. In file order, lesson by lesson,
    // that reads 2016, 2018, 2017, 2019.
    EXPECT_EQ(scores.substr(offset + 22, 16), "2016201820172019") << scores.substr(offset, 22);
  }
}

TEST(ClassServer, KilledMidWayItKeepsEveryAcknowledgedSetAndTakesTheRestWhenStartedAgain) {
  TempFolder folder;
  // Guards the acknowledged ids while the first round of threads runs, and the list of failures in
  // the second.
  std::mutex mutex;
  std::set<std::string> acknowledged;
  auto server = std::make_unique<ServerProcess>(std::vector<std::string>{"--dir",
                                                                         folder.path().string()});
  std::atomic<int> acks{0};
  std::vector<std::thread> tablets;
  for (int tablet = 0; tablet < kTablets; ++tablet) {
    // The port is copied when the thread is made, so the threads do not touch the server object,
    // which the main thread kills while they are sending.
    tablets.emplace_back([&, tablet, port = server->Port()] {
      httplib::Client client = ClientOf(port);
      for (int number = 0; number < kSetsEach; ++number) {
        const Json set = TabletSet(tablet, number);
        if (!Send(client, set)) return;  // the server is gone: the rest waits on the tablet
        std::lock_guard<std::mutex> hold(mutex);
        acknowledged.insert(set["id"].get<std::string>());
        ++acks;
      }
    });
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The kill comes once a third of the sets, 200 of 600, are acknowledged, so that there are sets
  // on both sides of it. The deadline ends the wait if the acknowledgements stop coming.
  while (acks.load() < kTablets * kSetsEach / 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // SIGKILL cannot be caught, so the server gets no chance to finish a write or tidy up.
  server->Kill(SIGKILL);
  for (std::thread& tablet : tablets) tablet.join();
  // If all 600 were acknowledged before the kill, the checks below would prove nothing about an
  // interruption, so the test stops here.
  ASSERT_LT(acknowledged.size(), size_t{kTablets * kSetsEach}) << "killed too late to tell";
  // Every acknowledged set is in the folder already, before anything is sent again.
  const auto before = HistoryCounts(folder.path());
  for (const std::string& id : acknowledged) {
    // In tablet-07-0012 the tablet's digits start at 7 and the set's at 10. The set is then built
    // anew from the two numbers, as its id does not hold the pupil's name or the time.
    const int tablet = std::stoi(id.substr(7, 2));
    const int number = std::stoi(id.substr(10, 4));
    const Json set = TabletSet(tablet, number);
    // This asks that the entry is there. The reverse is not asked: a set may have been written
    // though its answer was lost in the kill.
    EXPECT_EQ(before.count(set["greetName"].get<std::string>() + "/" +
                           set["time"].get<std::string>()),
              1u)
        << id << " was acknowledged but is not in the history";
  }
  // Started again, the tablets send what they hold unacknowledged and, as a tablet that lost
  // the answers would, the acknowledged ones too.
  server = std::make_unique<ServerProcess>(std::vector<std::string>{"--dir",
                                                                    folder.path().string()});
  // The threads were joined above; destroying one that is still joinable would end the whole test
  // program.
  tablets.clear();
  std::vector<std::string> failures;
  for (int tablet = 0; tablet < kTablets; ++tablet) {
    // The port is read again because the new server was started on any free port, which need not
    // be the old one.
    tablets.emplace_back([&, tablet, port = server->Port()] {
      httplib::Client client = ClientOf(port);
      for (int number = 0; number < kSetsEach; ++number) {
        std::string why;
        // A set written before the kill must get a good answer now too: the server has to report a
        // repeat as kept, or the tablet would hold it for ever.
        if (Send(client, TabletSet(tablet, number), &why)) continue;
        std::lock_guard<std::mutex> hold(mutex);
        failures.push_back(TabletSet(tablet, number)["id"].get<std::string>() + ": " + why);
      }
    });
  }
  for (std::thread& tablet : tablets) tablet.join();
  // Comparing with an empty list, and not just its size, makes a failing run print which sets were
  // refused and why.
  EXPECT_EQ(failures, std::vector<std::string>{});
  const auto after = HistoryCounts(folder.path());
  EXPECT_EQ(after.size(), size_t{kTablets * kSetsEach});
  for (const auto& [set, count] : after) EXPECT_EQ(count, 1) << set << " counted twice";
}

struct HostileCase {
  const char* name;
  std::string request;  // the bytes sent, with PORT for the server's port
  const char* status;   // the reply's status line starts with this
};
// GoogleTest finds this by its name and prints the case's name with it, in place of the raw bytes
// of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

// Content-Length is taken from the body, so these requests are well formed in that respect. PORT
// stays a placeholder because the port is not known until the server has started.
std::string Post(const std::string& headers, const std::string& body) {
  return "POST /api/sets HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n" + headers +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

const std::string kJson = "Content-Type: application/json\r\n";
// This is a set of the same form as the tablets send, so where it is used the refusal must come
// from the headers or the path.
const std::string kGoodSet = TabletSet(1, 1).dump();

class ClassServerHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(ClassServerHostile, AnswersWithAnErrorAndWritesNothing) {
  const HostileCase& c = GetParam();
  TempFolder folder;
  ServerProcess server({"--dir", folder.path().string()});
  std::string request = c.request;
  // Each pass replaces the first PORT left, in the Host line or elsewhere. It ends because the
  // digits put in cannot spell the word again.
  for (size_t at; (at = request.find("PORT")) != std::string::npos;) {
    request.replace(at, 4, std::to_string(server.Port()));
  }
  const std::string answer = RawExchange(server.Port(), request);
  // Searching backwards from position 0 can match just at the start, so this asks whether the
  // answer begins with the expected status.
  EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << answer.substr(0, 200);
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    written.push_back(entry.path().filename().string());
  }
  // The folder must stay wholly empty: besides scores and history, a leftover bookkeeping or
  // temporary file fails the case too.
  EXPECT_EQ(written, std::vector<std::string>{});
}

// A few cases turn on a detail. NamesBeyondTheRecord has a name of twenty letters where the record
// has fifteen columns. ABodyLongerThanItSays declares a huge length but sends two bytes, so the
// refusal must come without the rest of the body. AnUnknownRequest overwrites the nine characters
// of /api/sets, which start after the five of "POST ".
INSTANTIATE_TEST_SUITE_P(
    Requests, ClassServerHostile,
    ::testing::Values(
        HostileCase{"FromAnotherSite", Post(kJson + "Origin: http://evil.example\r\n", kGoodSet),
                    "403"},
        HostileCase{"FromAnotherSiteAsTheBrowserSays",
                    Post(kJson + "Sec-Fetch-Site: cross-site\r\n", kGoodSet), "403"},
        HostileCase{"FromTheSameHostOverAnotherPort",
                    Post(kJson + "Origin: http://127.0.0.1:1\r\n", kGoodSet), "403"},
        HostileCase{"AFormInsteadOfJson",
                    Post("Content-Type: application/x-www-form-urlencoded\r\n", kGoodSet), "415"},
        HostileCase{"MalformedJson", Post(kJson, "{\"id\":"), "400"},
        HostileCase{"NamesBeyondTheRecord",
                    Post(kJson, R"({"id":"abcdefgh","recordName":"AAAAAAAAAAAAAAAAAAAA",)"
                                R"("greetName":"B","lesson":1,"modeSlot":1,"problems":5,)"
                                R"("right":5,"date":"2027-01-04","time":"10:00:00"})"),
                    "400"},
        HostileCase{"ABodyOverTheLimit", Post(kJson, std::string(20000, '{')), "413"},
        HostileCase{"ABodyLongerThanItSays",
                    "POST /api/sets HTTP/1.1\r\nHost: x\r\n" + kJson +
                        "Content-Length: 99999999999\r\n\r\n{}",
                    "413"},
        HostileCase{"AHeaderOverTheLimit",
                    "GET /api/hello HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(9000, 'a') +
                        "\r\n\r\n",
                    "400"},
        HostileCase{"NotHttp", "\x16\x03\x01\x02\x01\xfc\x03\x03 \x7f\r\n\r\n", "400"},
        HostileCase{"AGetOfTheSets", "GET /api/sets HTTP/1.1\r\nHost: x\r\n\r\n", "405"},
        HostileCase{"APathOutOfTheSite", "GET /../Scores.DAT HTTP/1.1\r\nHost: x\r\n\r\n", "404"},
        HostileCase{"ADotFileOfTheSite", "GET /.htaccess HTTP/1.1\r\nHost: x\r\n\r\n", "404"},
        HostileCase{"AnUnknownRequest", Post(kJson, kGoodSet).replace(5, 9, "/api/wipe"),
                    "404"}),
    test_support::CaseName());

TEST(ClassServer, ServesEachClassOfAFolderOfClassesAtItsOwnAddress) {
  TempFolder classes;
  TempFolder site;
  std::filesystem::create_directory(classes.path() / "4b");
  std::filesystem::create_directory(classes.path() / "4c");
  // The stream is a temporary, closed at the end of this statement, so the page is complete on
  // disk before the server starts.
  std::ofstream(site.path() / "index.html") << "<!DOCTYPE html><title>lessons</title>";
  ServerProcess server({"--classes", classes.path().string(), "--site", site.path().string()});
  httplib::Client client = ClientOf(server.Port());
  const auto index = client.Get("/4b/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_EQ(index->body, "<!DOCTYPE html><title>lessons</title>");
  EXPECT_EQ(index->get_header_value("Content-Type"), "text/html; charset=utf-8");
  // The client does not follow redirects unless told to, so the 301 itself is seen. The final
  // slash matters because a browser resolves the page's relative links against it.
  const auto bare = client.Get("/4b");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 301);
  EXPECT_EQ(bare->get_header_value("Location"), "/4b/");
  const auto list = client.Get("/");
  ASSERT_TRUE(list);
  EXPECT_NE(list->body.find("href=\"4c/\""), std::string::npos);
  EXPECT_EQ(client.Get("/4d/")->status, 404);
  const Json set = TabletSet(3, 3);
  // This asserts that an answer came, whatever its status; the history entry checked next shows
  // that the set was kept.
  ASSERT_TRUE(client.Post("/4c/api/sets", set.dump(), "application/json"));
  EXPECT_EQ(HistoryCounts(classes.path() / "4c").size(), 1u);
  // Neither the neighbouring class nor the parent folder may get a history from a set sent to 4c.
  EXPECT_FALSE(std::filesystem::exists(classes.path() / "4b" / "history.csv"));
  EXPECT_FALSE(std::filesystem::exists(classes.path() / "history.csv"));
}

TEST(ClassServer, CutsOffAConnectionThatSendsNothing) {
  TempFolder folder;
  ServerProcess server({"--dir", folder.path().string()});
  // RawExchange half-closes after sending; a connection kept open and silent is what a
  // slow-loris client does, so hold one open by hand.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server.Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Bounds the recv below to twenty seconds, so the test ends even if nothing happens on the
  // connection.
  timeval limit{20, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  // The request line is broken off before its end, so the server has some bytes but no request it
  // could answer.
  ASSERT_EQ(::send(fd, "GET /api/hel", 12, MSG_NOSIGNAL), 12);
  char buffer[256];
  const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
  ::close(fd);
  EXPECT_LE(got, 0) << "the server closes it instead of waiting for ever";
}

}  // namespace
}  // namespace tutor::server
