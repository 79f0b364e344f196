// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lessons' browser site, served by the class server at every class's address. The site is
// one flat folder; a name with a slash, a leading dot or any other character is not in it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tutor::server {

struct SiteFile {
  std::string bytes;
  std::string contentType;
};

class SiteFiles {
 public:
  explicit SiteFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // The file `name` of the site ("" is index.html); nullopt when there is none.
  std::optional<SiteFile> Find(std::string_view name) const;
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The content type of a site file by its ending.
std::string ContentTypeOf(std::string_view name);

}  // namespace tutor::server
