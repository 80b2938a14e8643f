// Saved shifts, which any program may have written into the registry.

#include <cmath>
#include <cstdlib>

#include "core/io/binary_data.h"
#include "plugin/shift/shift_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const std::optional<zav::Shift> shift = zav::ParseShift(zav::AsText({data, size}))) {
    if (!std::isfinite(shift->metres.X) || !std::isfinite(shift->metres.Y)) std::abort();
    zav::FormatShift(*shift);
  }
  return 0;
}
