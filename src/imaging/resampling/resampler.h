// Resampling methods. Each is separable: it says, along one axis, which source pixels make up a target pixel.
#pragma once

#include <vector>

#include "imaging/resampling/kernels.h"

namespace zav {

// A run of source pixels and their weights, which add up to 1.
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

class TCustomResampler {
 public:
  virtual ~TCustomResampler() = default;

  // For a target pixel that is `extent` source pixels wide, with its middle at `center` of a line of `count` source
  // pixels. Pixel i reaches from i to i + 1, and the taps stay inside the line.
  virtual Taps GetTaps(double center, double extent, int count) const = 0;
};

class TNearestResampler final : public TCustomResampler {
 public:
  Taps GetTaps(double center, double extent, int count) const override;
};

// When shrinking, the kernel widens with the target pixel, so that every source pixel counts.
class TKernelResampler : public TCustomResampler {
 public:
  explicit TKernelResampler(Kernel kernel) : kernel_(kernel) {}

  Taps GetTaps(double center, double extent, int count) const override;

 private:
  const Kernel kernel_;
};

class TLinearResampler final : public TKernelResampler {
 public:
  TLinearResampler();
};

}  // namespace zav
