// JSON for content and records: nlohmann's ordered variant, so keys keep the order they were
// written in. Content files may carry // and /* */ comments.
#pragma once

#include <nlohmann/json.hpp>

namespace wisp {
using Json = nlohmann::ordered_json;
}
