// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/site_files.h"

#include <algorithm>
#include <cctype>

#include "runtime/files/folder_files.h"

namespace tutor::server {

namespace {

// The largest file of the site is the lessons' compiled code, some megabytes.
constexpr size_t kMostSiteFileBytes = size_t{64} << 20;

// With no slash allowed, a name cannot reach outside the flat folder, and the rule on the first
// character also shuts out "." and "..".
bool IsSiteName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
  });
}

// The length is compared first: without that the subtraction would wrap round and substr would
// throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string ContentTypeOf(std::string_view name) {
  // Endings are matched as written, capitals included, and the last one counts: "a.js.gz" is gzip.
  // Browsers compile WebAssembly while it loads only when it comes as application/wasm.
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".webmanifest", "application/manifest+json"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".gz", "application/gzip"},
      {".conf", "text/plain; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
  };
  for (const auto& [end, type] : kTypes) {
    if (EndsWith(name, end)) return std::string(type);
  }
  return "application/octet-stream";
}

std::optional<SiteFile> SiteFiles::Find(std::string_view name) const {
  // The empty name is replaced before IsSiteName, which refuses it.
  if (name.empty()) name = "index.html";
  // The name must pass before it is joined to the folder's path.
  if (!IsSiteName(name)) return std::nullopt;
  // The site's folder is the technician's, and may be reached through links.
  const std::optional<std::string> bytes =
      ReadSmallFile(folder_ / std::string(name), kMostSiteFileBytes);
  if (!bytes) return std::nullopt;
  return SiteFile{*bytes, ContentTypeOf(name)};
}

}  // namespace tutor::server
