// JSON records on disk: written compactly (no spaces or line breaks, UTF-8, keys in the order the
// record holds them) and atomically; read back with a clear error for a missing, empty, truncated
// or unparsable file.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/reflect/json.h"
#include "platform/store/atomic_file.h"

namespace wisp {

// The compact text of a record. Nothing, with the reason, when a string holds invalid UTF-8.
std::optional<std::string> CompactJson(const Json& json, std::string& error);

// Replaces the file with the record's compact text. A record that cannot be written as UTF-8
// fails before the old file is touched.
WriteResult WriteJsonAtomic(const std::filesystem::path& path, const Json& json);

// The record in the file (strict JSON, no comments), or nothing with the reason in `error`;
// error.missing tells a file that does not exist from one that is damaged.
std::optional<Json> ReadJson(const std::filesystem::path& path, ReadError& error);

}  // namespace wisp
