// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/unprivileged_user.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tests/child_process.h"

namespace tutor::test_support {

namespace {

// An id that names neither a user nor a group of this machine.
uid_t UnusedId() {
  for (uid_t id = 61000; id > 40000; --id) {
    if (::getpwuid(id) == nullptr && ::getgrgid(static_cast<gid_t>(id)) == nullptr) return id;
  }
  return 61000;
}

// Hands the folder and everything in it to the id as user and group.
void GiveAway(const std::filesystem::path& folder, uid_t id) {
  const auto give = [id](const std::filesystem::path& path) {
    if (::lchown(path.c_str(), id, static_cast<gid_t>(id)) != 0) {
      throw std::runtime_error("chown " + path.string() + ": " + std::strerror(errno));
    }
  };
  give(folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) give(entry);
}

}  // namespace

std::string AsUnprivilegedUser(const std::filesystem::path& folder,
                               const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  const uid_t id = UnusedId();
  try {
    GiveAway(folder, id);
  } catch (const std::exception& failure) {
    return std::string("child: ") + failure.what();
  }
  const std::string answer = InChildProcess([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(id)) != 0 ||
        ::setuid(id) != 0 || ::geteuid() == 0) {
      return std::string("child: cannot give up root: ") + std::strerror(errno);
    }
    return body();
  });
  GiveAway(folder, 0);
  return answer;
}

}  // namespace tutor::test_support
