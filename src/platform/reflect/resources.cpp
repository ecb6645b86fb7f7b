/*
 * Finds content files under an ordered list of roots, parses them and keeps the resulting
 * templates in one process-wide cache. Load tries the cache, then Locate, then ReadJsonFile, and
 * stores the new Prefab; LoadFile does the same for a file named directly. The cache owns the
 * prefabs and callers get plain pointers, so a pointer must not be used after ClearCache or
 * SetContentRoots.
 */
#include "platform/reflect/resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/log/log.h"
#include "platform/reflect/json_reader.h"

namespace wisp {

namespace fs = std::filesystem;

namespace {
std::vector<fs::path>& Roots() {
  static std::vector<fs::path> roots{fs::path(WISP_CONTENT_DIR)};
  return roots;
}
// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> cache;
  return cache;
}
}  // namespace

// Compares whole path components, so /c/ResourcesOld/a.json is not inside /c/Resources although
// the text begins alike. The folder itself counts as inside.
bool Resources::IsInside(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  const fs::path f = fs::weakly_canonical(file, ec);
  const fs::path r = fs::weakly_canonical(root, ec);
  auto [fi, ri] = std::mismatch(f.begin(), f.end(), r.begin(), r.end());
  return ri == r.end();
}

void Resources::SetContentRoots(std::vector<fs::path> roots) {
  Roots() = std::move(roots);
  // The same resource path may now name a file in another root, so old entries cannot stay.
  ClearCache();
}

const std::vector<fs::path>& Resources::contentRoots() { return Roots(); }

bool Resources::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // Letting start equal the size catches a trailing slash: for "Levels/" start becomes 7, the last
  // segment is empty and the path is refused.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view seg = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<fs::path> Resources::Locate(std::string_view folder, std::string_view path) {
  if (!IsSafeRelativePath(path)) return std::nullopt;
  for (const fs::path& root : Roots()) {
    fs::path file = root / folder / (std::string(path) + ".json");
    std::error_code ec;
    // A link that leads out of the folder is passed over, and the next root gets its turn.
    if (fs::is_regular_file(file, ec) && IsInside(file, root / folder)) return file;
  }
  return std::nullopt;
}

std::optional<Json> Resources::ReadJsonFile(const fs::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), JsonComments::Allowed, error);
}

// A failure is not cached, so a later call looks at the disk again. On success error is left as it
// was.
const Prefab* Resources::Load(std::string_view resourcePath, std::string& error) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
  auto file = Locate("Resources", resourcePath);
  if (!file) {
    error = "no template \"" + std::string(resourcePath) + "\" in the content roots";
    return nullptr;
  }
  auto json = ReadJsonFile(*file, error);
  if (!json) {
    error = file->string() + " " + error;
    return nullptr;
  }
  if (!json->is_object()) {
    error = file->string() + " does not hold an object";
    return nullptr;
  }
  auto prefab = std::make_unique<Prefab>(std::string(resourcePath), *file, std::move(*json));
  const Prefab* p = prefab.get();
  cache.emplace(std::string(resourcePath), std::move(prefab));
  return p;
}

const Prefab* Resources::Load(std::string_view resourcePath) {
  std::string error;
  const Prefab* p = Load(resourcePath, error);
  if (!p) Log::Error(error);
  return p;
}

const Prefab* Resources::LoadFile(const fs::path& file, std::string& error) {
  // Normalizing gives ./a.json and b/../a.json one cache entry when both start from the same
  // directory.
  const std::string key = "file:" + fs::absolute(file).lexically_normal().string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  auto json = ReadJsonFile(file, error);
  if (!json) {
    error = file.string() + " " + error;
    return nullptr;
  }
  if (!json->is_object()) {
    error = file.string() + " does not hold an object";
    return nullptr;
  }
  auto prefab = std::make_unique<Prefab>(file.stem().string(), file, std::move(*json));
  const Prefab* p = prefab.get();
  cache.emplace(key, std::move(prefab));
  return p;
}

void Resources::Invalidate(const fs::path& file) {
  // Load and LoadFile can hold one file under different keys, so entries are matched by resolved
  // path and the loop goes on after a match.
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(file, ec);
  // Live components may still point at the old template: keep it alive, just stop finding it.
  static std::vector<std::unique_ptr<Prefab>> retired;
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (fs::weakly_canonical(it->second->file(), ec) == target) {
      retired.push_back(std::move(it->second));
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

void Resources::ClearCache() { Cache().clear(); }

}  // namespace wisp
