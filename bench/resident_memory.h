#pragma once
// The resident memory of this process, as Linux reports it in
// /proc/self/status, and a way to start its peak again from the current
// size, so that one piece of work can be measured on its own.

#include <cstdint>

namespace quillon {

struct ResidentMemory {
  int64_t currentKiB = -1;  // VmRSS; -1 when unknown
  int64_t peakKiB = -1;     // VmHWM, the most since the start or the last reset
};

ResidentMemory residentMemory();

// Gives the memory that freed allocations still hold back to the system,
// then lowers the peak to the current resident size (clear_refs 5). False
// where the kernel does not offer that.
bool resetPeakResident();

}  // namespace quillon
