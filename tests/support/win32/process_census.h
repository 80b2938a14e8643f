// Counts what the process holds, to find what a library leaves behind.
#pragma once

#include <iosfwd>

namespace zav::test {

struct ProcessCensus {
  static ProcessCensus Take();
  bool operator==(const ProcessCensus&) const = default;

  int threads = 0;
  int handles = 0;
  int gdi_objects = 0;
  int windows = 0;  // Of the calling thread.
};

std::ostream& operator<<(std::ostream& stream, const ProcessCensus& census);

// The committed private memory.
double CommittedMiB();

}  // namespace zav::test
