// How many times the benchmark program has called operator new: a benchmark reads it before and
// after the work it checks for allocations.
#pragma once

#include <cstdint>

namespace wisp::bench {

uint64_t AllocationCount();

}  // namespace wisp::bench
