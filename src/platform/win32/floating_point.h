// The floating-point mode in which this module computes, whatever mode the code that calls it keeps.
#pragma once

#include <xmmintrin.h>

namespace zav::platform {

// Whoever calls this module, the editor above all, may compute with unmasked floating-point exceptions, another
// rounding or a shortened precision, on the x87 unit and on the SSE unit, which does this module's arithmetic. While
// one of these lives, both units compute in the standard mode; then the caller's mode comes back, flags included. The
// C library's fesetenv would leave the SSE unit as the caller has it, where one invalid operation ends the editor, and
// it asks the processor about SSE at every call, which costs about a microsecond under a hypervisor.
class StandardFloatingPoint {
 public:
  StandardFloatingPoint() : sse_(_mm_getcsr()) {
    __asm__ volatile("fnstenv %0" : "=m"(x87_) : : "memory");
    __asm__ volatile("fninit" : : : "memory");
    _mm_setcsr(kStandardSse);
  }
  ~StandardFloatingPoint() {
    _mm_setcsr(sse_);
    __asm__ volatile("fldenv %0" : : "m"(x87_) : "memory");
  }
  StandardFloatingPoint(const StandardFloatingPoint&) = delete;
  StandardFloatingPoint& operator=(const StandardFloatingPoint&) = delete;

 private:
  // Every exception masked, rounding to nearest, denormals kept, no flags.
  static constexpr unsigned kStandardSse = 0x1F80;

  const unsigned sse_;
  // The x87 unit's control, status and tag words and last operation, as fnstenv stores them in 32-bit code.
  struct {
    unsigned char bytes[28];
  } x87_;
};

}  // namespace zav::platform
