// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/server_score_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>
#include <stdexcept>

#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "runtime/files/folder_files.h"

namespace tutor::score {

namespace {

using Json = nlohmann::json;

// The most of the outbox read: thousands of sets, a week of a room without its server.
constexpr size_t kMostOutboxBytes = size_t{4} << 20;

// The id is "pc-" and 16 random bytes in hex, 3 + 32 = 35 characters, which keeps it within the 8
// to 64 letters, digits, '-' and '_' that IsSetId asks for. It needs no list of ids already used.
std::string NewSetId() {
  // sodium_init answers 1 when it has already run, so only a negative result is a failure and
  // calling it for each id is harmless.
  if (sodium_init() < 0) throw ServiceFault("libsodium cannot start");
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  char hex[2 * sizeof bytes + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return std::string("pc-") + hex;
}

// The waiting sets, oldest first. No outbox file means nothing waits, not a fault. The caller
// holds LockOutbox from this read until its WriteOutbox, or another program's set could be lost in
// between.
std::vector<std::string> OutboxLines(const std::filesystem::path& folder) {
  std::vector<std::string> lines;
  std::optional<UniqueFd> fd = OpenFolderFile(folder, kOutboxFileName, FileAccess::kRead);
  if (!fd) return lines;
  const BoundedText text = ReadTailOf(fd->Get(), kMostOutboxBytes, std::string(kOutboxFileName));
  // Only text closed by a newline counts as a line, and blank lines are passed over: "a\n\nb\nc"
  // gives "a" and "b".
  for (size_t start = 0; start < text.text.size();) {
    const size_t end = text.text.find('\n', start);
    if (end == std::string::npos) break;  // a line a kill left half-written: never sent
    if (end > start) lines.push_back(text.text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The outbox as `lines`, whole or not at all: a new file moved over the old one.
void WriteOutbox(const std::filesystem::path& folder, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  TemporaryFile file = CreateTemporaryFile(folder / std::string(kOutboxFileName));
  // A short write counts as a failure too. The fsync comes before the rename, so that after a
  // power cut the outbox's name cannot stand for a file whose bytes never reached the disk.
  if (::write(file.fd.Get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::fsync(file.fd.Get()) != 0) {
    ::unlinkat(file.folder.Get(), file.name.c_str(), 0);
    throw ServiceFault(std::string(kOutboxFileName) + ": cannot be written");
  }
  // Both names are taken in the same open folder, so the rename replaces the outbox in one step: a
  // reader finds the old lines or the new ones. On failure the temporary file is removed and the
  // old outbox stays.
  if (::renameat(file.folder.Get(), file.name.c_str(), file.folder.Get(),
                 std::string(kOutboxFileName).c_str()) != 0) {
    ::unlinkat(file.folder.Get(), file.name.c_str(), 0);
    throw ServiceFault(std::string(kOutboxFileName) + ": cannot be put in place");
  }
}

}  // namespace

// local_ is built from the member localFolder_, not from the parameter, which has been moved from
// by then. This relies on localFolder_ being declared before local_ in the class.
ServerScoreStore::ServerScoreStore(std::string address, std::filesystem::path localFolder,
                                   std::function<void(std::string)> notice)
    : address_(std::move(address)),
      localFolder_(std::move(localFolder)),
      notice_(std::move(notice)),
      local_(ScoreFolder(localFolder_)) {
  const size_t scheme = address_.find("://");
  const size_t slash = scheme == std::string::npos ? std::string::npos
                                                   : address_.find('/', scheme + 3);
  origin_ = address_.substr(0, slash);
  path_ = slash == std::string::npos ? "/" : address_.substr(slash);
  if (path_.back() != '/') path_ += '/';
}

// Looks at the address's text alone and sends nothing: a server that is down is no problem here,
// since sets wait in the outbox. rfind with position 0 tests only the start of the string.
KeepingCheck ServerScoreStore::CheckKeeping() {
  KeepingCheck check;
  if (origin_.rfind("http://", 0) != 0 && origin_.rfind("https://", 0) != 0) {
    check.problems.push_back("The class server's address \"" + address_ +
                             "\" does not start with http:// or https://.");
    check.advice = "Set server = http://SERVER:8080/CLASS/ in /etc/tutorhub.conf.";
  }
  return check;
}

LoadedRecord ServerScoreStore::LoadRecord(const Pupil&) {
  return {0, std::string(kDigitsLength, '0')};
}

int ServerScoreStore::SaveRecord(const Pupil&, const LoadedRecord&, std::string_view) {
  throw ServiceFault("class server " + address_ + ": takes whole problem sets only");
}

// The set is on disk before the network is tried, so a server that cannot be reached does not lose
// it. If the outbox cannot be written, WriteOutbox throws and nothing is sent.
RecordedSet ServerScoreStore::RecordSet(const SetResult& set) {
  // Checked before the outbox is touched: ParseSetEntry holds lesson and mode to the same bounds,
  // and a set the server refuses is dropped by SendOutbox.
  if (set.lesson < 1 || set.lesson > kLessons || set.modeSlot < 1 || set.modeSlot > kModeSlots) {
    throw std::out_of_range("no score slot for lesson " + std::to_string(set.lesson) +
                            ", mode slot " + std::to_string(set.modeSlot));
  }
  // The id is settled here, once, and stored with the set, so each resend carries the same one.
  // The keys must stay those ParseSetEntry knows, as it refuses a set with any other field.
  const Json line{{"id", set.setId.empty() ? NewSetId() : set.setId},
                  {"recordName", std::string(StoredKey(set.pupil.recordName, kRecordNameWidth))},
                  {"greetName", std::string(StoredKey(set.pupil.greetName, kGreetNameWidth))},
                  {"lesson", set.lesson},
                  {"modeSlot", set.modeSlot},
                  {"problems", set.problems},
                  {"right", set.right},
                  {"date", set.date},
                  {"time", set.time}};
  {
    // The block ends the lock before SendOutbox, which takes the same lock itself.
    const RecordFile lock = LockOutbox();
    std::vector<std::string> outbox = OutboxLines(localFolder_);
    // dump() without an indent writes no line breaks and escapes those inside strings, so a set is
    // always one line of the outbox.
    outbox.push_back(line.dump());
    WriteOutbox(localFolder_, outbox);
  }
  SendOutbox();
  // The same empty record as LoadRecord gives, since the totals are not known on this computer.
  return {{0, std::string(kDigitsLength, '0')}, 0};
}

// Two programs of a shared folder take turns at the outbox, so neither writes over a set the
// other just added.
RecordFile ServerScoreStore::LockOutbox() const {
  // The lock has a file of its own because WriteOutbox replaces the outbox file: a lock on the old
  // file would not hold back a program that opens the new one. It lasts as long as the returned
  // object, so callers keep that in a variable.
  return RecordFile(localFolder_, kOutboxLockName, 1, FileLock::kExclusive);
}

// Sends the lines in order and keeps what must go again. With three waiting, if the first is
// answered 200 and the second gets no reply, the second and third are kept and 2 is returned. The
// lock is held throughout, so another program's RecordSet waits until the sending ends.
size_t ServerScoreStore::SendOutbox() {
  const RecordFile lock = LockOutbox();
  std::vector<std::string> waiting = OutboxLines(localFolder_);
  if (waiting.empty()) return 0;
  httplib::Client client(origin_);
  // These limits are in seconds. They bound how long a finished set can hold up the lesson when
  // the server is silent.
  client.set_connection_timeout(3);
  client.set_read_timeout(10);
  client.set_write_timeout(10);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  std::vector<std::string> kept;
  std::string trouble;
  for (const std::string& line : waiting) {
    // After the first trouble the rest are kept untried, so a long outbox costs one timeout and
    // not one for each set.
    if (!trouble.empty()) {
      kept.push_back(line);
      continue;
    }
    const auto reply = client.Post((path_ + "api/sets").c_str(), line, "application/json");
    if (!reply) {
      trouble = "cannot be reached (" + httplib::to_string(reply.error()) + ")";
      kept.push_back(line);
    } else if (reply->status >= 500 || reply->status == 429) {
      // With exceptions turned off, a body that is not JSON gives a discarded value, which is no
      // object, and the status number is reported in its place.
      const Json answer = Json::parse(reply->body, nullptr, false);
      trouble = answer.is_object() ? answer.value("error", "answers " + std::to_string(
                                                                reply->status))
                                   : "answers " + std::to_string(reply->status);
      kept.push_back(line);
    } else if (reply->status != 200) {
      // Refused for good: sending it again would be refused again.
      std::cerr << "class server " << address_ << ": refused a set: " << reply->body << "\n";
    }
  }
  // Lines are only ever dropped, so equal counts mean an unchanged outbox and no write. A kill
  // before this write leaves sent lines in place: they go again under the same ids.
  if (kept.size() != waiting.size()) WriteOutbox(localFolder_, kept);
  if (!trouble.empty()) {
    std::cerr << "class server " << address_ << ": " << trouble << "; " << kept.size()
              << " set(s) wait on this computer\n";
    // The notice may be left out, and calling an empty std::function throws.
    if (notice_) {
      notice_("The class computer cannot be reached: the result is kept here and goes when it "
              "can.");
    }
  }
  return kept.size();
}

void ServerScoreStore::RecordAnswer(const AnswerRecord& answer) { local_.RecordAnswer(answer); }

AnswersRead ServerScoreStore::ReadAnswers(const Pupil& pupil) { return local_.ReadAnswers(pupil); }

ClassRecords ServerScoreStore::ReadClass() {
  // Sends first, so that sets still waiting here can be on the server's page by the time the
  // teacher opens it.
  SendOutbox();
  ClassRecords records;
  records.notes.push_back("The results are on the class server:");
  records.notes.push_back(address_ + "teacher/");
  return records;
}

ImportCounts ServerScoreStore::AddResults(const ImportedResults&) {
  throw ServiceFault("class server " + address_ +
                     ": keeps the class's results; results from files are not added here");
}

std::vector<std::filesystem::path> ServerScoreStore::FilesToCarry() { return {}; }

}  // namespace tutor::score
