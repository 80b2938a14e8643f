/*
 * Reads resident memory from procfs and leaves the rest to the C library's allocator.
 */
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "support/bars.h"

double bench::ResidentMiB() {
  double mapped_pages = 0;
  double resident_pages = 0;
  if (!(std::ifstream("/proc/self/statm") >> mapped_pages >> resident_pages)) {
    throw std::runtime_error("The process's memory cannot be read");
  }
  // The file counts pages: 25600 pages of 4096 bytes give 100 MiB.
  return resident_pages * getpagesize() / (1 << 20);
}

void bench::KeepFreedMemory() {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

size_t bench::BlockSize(void* block) { return malloc_usable_size(block); }
