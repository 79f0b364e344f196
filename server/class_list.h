// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classes one server keeps: one class folder at the server's root, or a folder of class
// folders, each class at its own address ("/4b/").
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/class_record.h"

namespace tutor::server {

enum class ClassLayout { kOneClass, kFolderOfClasses };

// A class's name in an address and on disk: 1 to 32 letters, digits, '-' or '_', not starting
// with '-', so that no name reaches outside the folder of classes.
bool IsClassName(std::string_view name);

class ClassList {
 public:
  ClassList(std::filesystem::path folder, ClassLayout layout);

  ClassLayout Layout() const { return layout_; }
  // The class of that name ("" for the one class), kept open from its first request on;
  // nullptr when there is no such class folder. Throws FolderFault when it cannot be read.
  ClassRecord* Find(std::string_view name);
  // The class folders standing in the folder of classes now, by name.
  std::vector<std::string> Names() const;
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  ClassLayout layout_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<ClassRecord>, std::less<>> open_;
};

}  // namespace tutor::server
