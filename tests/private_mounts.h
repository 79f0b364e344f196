// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether this process may give a child a view of the mounts of its own (root with the right
// to mount, as on a developer's machine and in CI): the tests that mount a full disk, a
// read-only share or a settings file over /etc need it, and are skipped, saying so, without it.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tutor::test_support {

// Makes the calling process's mounts its own, changes to them seen by nobody else; false when
// it may not.
inline bool MakeMountsPrivate() {
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

inline bool CanMountPrivately() {
  if (::geteuid() != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(MakeMountsPrivate() ? 0 : 1);
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

}  // namespace tutor::test_support
