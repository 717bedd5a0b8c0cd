#pragma once
// The memory this process holds, for soak runs and benchmarks.

#include <cstdint>

namespace platform {

/// Resident set size in bytes now (pages of this process in memory); 0 where
/// the system does not tell.
uint64_t ResidentMemoryBytes();
/// The largest resident set size so far, in bytes; 0 where unknown.
uint64_t PeakResidentMemoryBytes();

}  // namespace platform
