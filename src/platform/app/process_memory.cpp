/*
 * Reads this process's current and peak resident memory from Linux itself; each function answers 0
 * when its query fails or on other systems.
 */
#include "platform/app/process_memory.h"

#include <cstdio>
#include <cstring>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace platform {

uint64_t ResidentMemoryBytes() {
#if defined(__linux__)
  // /proc/self/statm: size resident shared text lib data dt, in pages.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long size = 0, resident = 0;
  const int read = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  // Both numbers must parse, since the second is the one returned.
  if (read != 2) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  // With 4096-byte pages, 5000 resident pages give 20,480,000 bytes; sysconf reports failure as
  // -1.
  return page > 0 ? resident * static_cast<uint64_t>(page) : 0;
#else
  return 0;
#endif
}

uint64_t PeakResidentMemoryBytes() {
#if defined(__linux__)
  rusage usage;
  std::memset(&usage, 0, sizeof usage);
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
#else
  return 0;
#endif
}

}  // namespace platform
