// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs part of a test as an ordinary user, so that checks of access rights hold when the tests
// run as root (as CI and ./tutor test do): root may write any file, an ordinary user may not.
#include <filesystem>
#include <functional>
#include <string>

namespace tutor::test_support {

// Runs body and returns what it returns. Run as root, body runs in a child process that first
// hands the folder (and everything in it) to a user and group id that no account uses, then
// takes that user and group as its own and drops every other group; the child's answer comes
// back through a pipe. A child that cannot give up root, or dies, answers with a line starting
// "child:", which no body returns.
std::string AsUnprivilegedUser(const std::filesystem::path& folder,
                               const std::function<std::string()>& body);

}  // namespace tutor::test_support
