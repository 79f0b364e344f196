// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace tutor::server {

namespace {

// A folder standing at the path itself, not reached through a link.
bool IsRealFolder(const std::filesystem::path& path) {
  // Maps class names to folders on disk and keeps one open ClassRecord for each class asked for.
  // Find checks the name and the folder before it makes a record, while Names looks at the disk
  // afresh on each call and opens none.
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool IsClassName(std::string_view name) {
  if (name.empty() || name.size() > 32 || name.front() == '-') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
  });
}

ClassList::ClassList(std::filesystem::path folder, ClassLayout layout)
    : folder_(std::move(folder)), layout_(layout) {}

ClassRecord* ClassList::Find(std::string_view name) {
  // Held while the record is made too, so two first requests for a class cannot open it twice.
  std::lock_guard<std::mutex> hold(mutex_);
  const auto open = open_.find(name);
  if (open != open_.end()) return open->second.get();
  std::filesystem::path folder = folder_;
  if (layout_ == ClassLayout::kOneClass) {
    if (!name.empty()) return nullptr;
  } else {
    if (!IsClassName(name)) return nullptr;
    folder /= std::string(name);
  }
  // A miss is not remembered, so a folder added later is found at the next request.
  if (!IsRealFolder(folder)) return nullptr;
  auto record = std::make_unique<ClassRecord>(folder);
  ClassRecord* found = record.get();
  open_.emplace(std::string(name), std::move(record));
  return found;
}

std::vector<std::string> ClassList::Names() const {
  std::vector<std::string> names;
  if (layout_ == ClassLayout::kOneClass) return names;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    if (IsClassName(name) && IsRealFolder(entry.path())) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tutor::server
