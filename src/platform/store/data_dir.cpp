/*
 * Picks the data folder, creates it and remembers it in a static path that the rest of the program
 * reads through path(). Resolve asks Choose for a candidate, makes sure it is a directory, then
 * stores it in normalized form. An error from either stage ends in the same log line.
 */
#include "platform/store/data_dir.h"

#include <cstdlib>
#include <system_error>

#include "platform/log/log.h"

namespace wisp {

namespace {

// An environment variable holding an absolute path; unset, empty and relative values are ignored.
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path p(value);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

// "/a/b/" as "/a/b", so that path().string() + "/name" names a file in it.
std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& p) {
  // The root "/" has no file name either, but is kept as it is.
  return p.has_filename() || p == p.root_path() ? p : p.parent_path();
}

std::optional<std::filesystem::path> Choose(const std::optional<std::string>& explicitDir, std::string& error) {
  // An explicit folder that can't be used is an error, with no fall back to the environment; an
  // empty one counts as not given.
  if (explicitDir && !explicitDir->empty()) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(*explicitDir, ec);
    if (ec) {
      error = "cannot use \"" + *explicitDir + "\": " + ec.message();
      return std::nullopt;
    }
    return absolute;
  }
  if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME")) return *xdg / "wisp";
  if (auto home = AbsoluteFromEnv("HOME")) return *home / ".local" / "share" / "wisp";
  error = "neither --data-dir, $XDG_DATA_HOME nor $HOME names a folder";
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> DataDir::Resolve(const std::optional<std::string>& explicitDir) {
  // Cleared first, so a failed call doesn't leave the folder of an earlier one in path().
  path_.clear();
  std::string error;
  auto dir = Choose(explicitDir, error);
  if (dir) {
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    if (!ec && !std::filesystem::is_directory(*dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    // Normalizing turns "/a/x/../b/" into "/a/b/", and the separator is then dropped to give
    // "/a/b".
    if (ec) error = "cannot create \"" + dir->string() + "\": " + ec.message();
    else path_ = WithoutTrailingSeparator(dir->lexically_normal());
  }
  if (path_.empty()) {
    Log::Error("Data dir: " + error);
    return std::nullopt;
  }
  return path_;
}

}  // namespace wisp
