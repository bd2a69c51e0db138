/*
 * Reads this process's memory figures from Linux's proc files and resets the recorded peak.
 */
#include "resident_memory.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>

namespace quillon {

ResidentMemory residentMemory() {
  ResidentMemory m;
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return m;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    long long kib = 0;
    if (std::sscanf(line, "VmRSS: %lld", &kib) == 1) m.currentKiB = kib;
    if (std::sscanf(line, "VmHWM: %lld", &kib) == 1) m.peakKiB = kib;
  }
  std::fclose(f);
  return m;
}

bool resetPeakResident() {
  malloc_trim(0);
  std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (f == nullptr) return false;
  bool ok = std::fputs("5", f) >= 0;
  // The write is buffered, so a refusal by the kernel may show only when the file closes; fclose
  // therefore runs before ok is tested.
  return std::fclose(f) == 0 && ok;
}

}  // namespace quillon
