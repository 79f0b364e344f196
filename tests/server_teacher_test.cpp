// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's teacher requests: nothing without a session from the teacher code, the
// session's cookie, wrong codes slowed per address with the wait kept through a restart, and
// the class table and spreadsheet with the desktop view's facts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "server/api.h"
#include "tests/headless_rig.h"
#include "tutorhub/teacher/teacher_code.h"

namespace tutor::server {
namespace {

using Json = nlohmann::json;
using test_support::TempFolder;

// The static local is hashed at the first call and the same string is returned from then on.
// TeacherCodeFile compares the hash read from a file with a later call, which holds even if
// hashing one code twice gives different texts.
const std::string& CodeHash() {
  static const std::string hash = hub::HashTeacherCode("4321");
  return hash;
}

class TeacherRequests : public ::testing::Test {
 protected:
  // The members are built before this body runs, so classes is constructed before the two files
  // exist. Each temporary stream closes at the end of its statement, so the files are complete
  // before a request is made.
  TeacherRequests() {
    // The digits 0302 in the second group of four belong to the slot of index 1, where the table
    // test expects 2 right.
    std::ofstream(folder.path() / "Scores.DAT", std::ios::binary)
        << "2b             Ann    00000302000000000000000000000000";
    // Ann's right answers rise from 1 to 2 of 3 over two days, which gives the trend "up" and the
    // last set of 2027-01-03. Bob has a history row but no score record, so the class table must
    // list one pupil only.
    std::ofstream(folder.path() / "history.csv", std::ios::binary)
        << "date,time,class or last name,first name,lesson,mode,problems,right\r\n"
           "2027-01-02,10:00:00,2b,Ann,1,2,3,1\r\n"
           "2027-01-03,10:00:00,2b,Ann,1,2,3,2\r\n"
           "2027-01-03,10:30:00,2c,Bob,2,1,5,5\r\n";
  }

  // Each call makes a new object over the same waits file. Calling it a second time in a test
  // stands for a restart: only what reached the file can carry over.
  std::unique_ptr<TeacherAccess> Access() {
    return std::make_unique<TeacherAccess>(CodeHash(), folder.path() / "waits");
  }

  // Calls HandleApi directly, with no socket between. ApiRequest holds path and query apart, so a
  // query written into the path is split off here first.
  Reply Ask(TeacherAccess& teacher, std::string method, std::string path, std::string body = "",
            std::string cookie = "", std::string address = "10.0.0.7") {
    ApiRequest request{std::move(method), std::move(path), "school:8080", "", "",
                       "application/json", std::move(body), false, std::move(address),
                       std::move(cookie), {}};
    if (request.path.find('?') != std::string::npos) {
      const std::string query = request.path.substr(request.path.find('?') + 1);
      request.path.resize(request.path.find('?'));
      // For "recordName=2b&greetName=Ann" the first pair ends at 13 and the next starts at 14. No
      // further & is found, so min picks the size, 27, and at becomes 28, which ends the loop.
      for (size_t at = 0; at < query.size();) {
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        // Nothing is percent-decoded, so the queries in these tests must keep to plain characters.
        request.query[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
        at = end + 1;
      }
    }
    return *HandleApi(classes, teacher, request);
  }

  std::string LogIn(TeacherAccess& teacher) {
    const Reply reply = Ask(teacher, "POST", "/api/teacher/session", R"({"code":"4321"})");
    EXPECT_EQ(reply.status, 200);
    for (const auto& [name, value] : reply.headers) {
      if (name == "Set-Cookie") return value.substr(0, value.find(';'));
    }
    return "";
  }

  // Must stay declared before classes, whose initialiser uses this path: members are built in
  // order of declaration and destroyed in reverse.
  TempFolder folder;
  ClassList classes{folder.path(), ClassLayout::kOneClass};
};

// The cookie has the right name but a value no login gave out. The body is searched as well as the
// status, so a refusal that still carried a pupil's name would fail.
TEST_F(TeacherRequests, WithoutASessionNothingIsShown) {
  auto teacher = Access();
  for (const char* path : {"/api/teacher/class", "/api/teacher/export.csv",
                           "/api/teacher/pupil?recordName=2b&greetName=Ann"}) {
    const Reply reply = Ask(*teacher, "GET", path, "", "tutorhub_teacher=0123456789abcdef");
    EXPECT_EQ(reply.status, 401) << path;
    EXPECT_EQ(reply.body.find("Ann"), std::string::npos) << path;
  }
}

TEST_F(TeacherRequests, TheRightCodeGivesAStrictHttpOnlyCookieThatOpensTheTable) {
  auto teacher = Access();
  const Reply login = Ask(*teacher, "POST", "/api/teacher/session", R"({"code":"4321"})");
  ASSERT_EQ(login.status, 200);
  ASSERT_EQ(login.headers.size(), 1u);
  EXPECT_EQ(login.headers[0].first, "Set-Cookie");
  const std::string& cookie = login.headers[0].second;
  EXPECT_NE(cookie.find("; HttpOnly"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("; SameSite=Strict"), std::string::npos) << cookie;
  // A browser does not send a Secure cookie back over plain HTTP, so the attribute here would lose
  // the session.
  EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "plain HTTP: no Secure " << cookie;
  // A browser returns only the name and value, so the attributes from the first semicolon on are
  // cut off.
  const std::string session = cookie.substr(0, cookie.find(';'));
  // Another cookie stands in front, so the session must be found by its name and not by its place.
  const Reply table = Ask(*teacher, "GET", "/api/teacher/class", "", "other=1; " + session);
  ASSERT_EQ(table.status, 200);
  const Json pupils = Json::parse(table.body)["pupils"];
  ASSERT_EQ(pupils.size(), 1u);
  EXPECT_EQ(pupils[0]["greetName"], "Ann");
  EXPECT_EQ(pupils[0]["lastSet"], "2027-01-03");
  EXPECT_EQ(pupils[0]["trend"], "up");
  EXPECT_EQ(pupils[0]["slots"][1]["right"], 2);
  EXPECT_EQ(pupils[0]["slots"][1]["standing"], "tried");
  const Reply sets =
      Ask(*teacher, "GET", "/api/teacher/pupil?recordName=2b&greetName=Ann", "", session);
  EXPECT_EQ(Json::parse(sets.body)["sets"].size(), 2u) << "Bob's set is not Ann's";
  const Reply sheet = Ask(*teacher, "GET", "/api/teacher/export.csv", "", session);
  EXPECT_EQ(sheet.status, 200);
  EXPECT_EQ(sheet.contentType, "text/csv; charset=utf-8");
  EXPECT_NE(sheet.body.find("Ann"), std::string::npos);
  const Reply logout = Ask(*teacher, "POST", "/api/teacher/logout", "", session);
  EXPECT_EQ(logout.status, 200);
  // The same cookie is sent again after the logout, which shows that the session itself has ended
  // on the server, whatever the browser keeps.
  EXPECT_EQ(Ask(*teacher, "GET", "/api/teacher/class", "", session).status, 401);
}

TEST_F(TeacherRequests, UnderTlsTheCookieIsSecure) {
  auto teacher = Access();
  // Built by hand because Ask always passes false for the flag that is true here.
  ApiRequest request{"POST", "/api/teacher/session", "school", "", "", "application/json",
                     R"({"code":"4321"})", true, "10.0.0.7", "", {}};
  const Reply reply = *HandleApi(classes, *teacher, request);
  ASSERT_EQ(reply.headers.size(), 1u);
  EXPECT_NE(reply.headers[0].second.find("; Secure"), std::string::npos);
}

TEST_F(TeacherRequests, WrongCodesMakeTheAddressWaitAndTheWaitOutlivesARestart) {
  auto teacher = Access();
  // Starts at 1, so the loop makes one guess fewer than kFreeGuesses. The guess after it is the
  // last free one: still answered 403, but with the wait in its body. From then on the answer is
  // 429.
  for (int guess = 1; guess < kFreeGuesses; ++guess) {
    EXPECT_EQ(Ask(*teacher, "POST", "/api/teacher/session", R"({"code":"1111"})").status, 403);
  }
  const Reply last = Ask(*teacher, "POST", "/api/teacher/session", R"({"code":"1111"})");
  EXPECT_EQ(last.status, 403);
  EXPECT_EQ(Json::parse(last.body)["wait"], kFirstWait.count());
  EXPECT_EQ(Ask(*teacher, "POST", "/api/teacher/session", R"({"code":"4321"})").status, 429)
      << "even the right code waits";
  // The new object is made before the assignment destroys the old one, so the wait has to be in
  // the file already; writing it in a destructor would be too late for a constructor that reads
  // it.
  teacher = Access();
  const Reply afterRestart = Ask(*teacher, "POST", "/api/teacher/session", R"({"code":"4321"})");
  EXPECT_EQ(afterRestart.status, 429);
  // Only more than zero, since some of the wait may have run off since the guess.
  EXPECT_GT(Json::parse(afterRestart.body)["wait"].get<int>(), 0);
  struct stat status {};
  ASSERT_EQ(::stat((folder.path() / "waits").c_str(), &status), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions: read and write for
  // the owner, nothing for others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // Another address is not kept waiting by this one's guesses.
  EXPECT_EQ(Ask(*teacher, "POST", "/api/teacher/session", R"({"code":"4321"})", "", "10.0.0.8")
                .status,
            200);
}

// Having no code must not mean that any code, or none, will do: the login is refused and the table
// still asks for a session.
TEST_F(TeacherRequests, WithoutACodeSetThePageStaysClosed) {
  TeacherAccess teacher(std::nullopt, folder.path() / "waits");
  EXPECT_EQ(Ask(teacher, "POST", "/api/teacher/session", R"({"code":"4321"})").status, 403);
  EXPECT_EQ(Ask(teacher, "GET", "/api/teacher/class").status, 401);
}

// The file's text is the same in both halves, so the permission bits alone decide: 0640 lets the
// group read it and is refused, 0600 is accepted.
TEST(TeacherCodeFile, IsRefusedWhenOtherAccountsCanReadIt) {
  TempFolder folder;
  const auto file = folder.path() / "code";
  std::ofstream(file) << "teacher-code = " << CodeHash() << "\n";
  ::chmod(file.c_str(), 0640);
  EXPECT_THROW(ReadTeacherCodeHash(file), std::runtime_error);
  ::chmod(file.c_str(), 0600);
  EXPECT_EQ(ReadTeacherCodeHash(file), CodeHash());
}

}  // namespace
}  // namespace tutor::server
