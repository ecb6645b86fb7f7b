// The JSON Schema of content: every registered component and record with its fields, so authors
// get completion and checking in any editor (`wisp --schema`).
#pragma once

#include "platform/reflect/json.h"

namespace wisp {
Json BuildSchema();
}
