/*
 * Picks the source pixels for one target pixel: the nearest one, or a run weighted by a kernel.
 */
#include "imaging/resampling/resampler.h"

#include <algorithm>
#include <cmath>

#include "imaging/resampling/kernels.h"

namespace zav {

Taps TNearestResampler::GetTaps(double center, double /*extent*/, int count) const {
  // On the border of two pixels the first is taken, whichever way `center` was rounded.
  constexpr double kTie = 1e-9;
  return {std::clamp(static_cast<int>(center - kTie), 0, count - 1), {1}};
}

// A pixel counts when its middle, i + 0.5, lies within reach. Near an edge the run is cut and the
// rest shares the full weight: for the triangle with center 0.25 and extent 0.5, only pixel 0 is
// left, and its 0.75 becomes 1. `count` must be at least 1.
Taps TKernelResampler::GetTaps(double center, double extent, int count) const {
  const double stretch = std::max(extent, 1.0);
  const double reach = kernel_.radius * stretch;
  const int end = std::min(static_cast<int>(std::lround(center + reach)), count);
  Taps taps{std::clamp(static_cast<int>(std::lround(center - reach)), 0, end - 1), {}};
  double sum = 0;
  for (int i = taps.first; i < end; ++i) {
    sum += taps.weights.emplace_back(static_cast<float>(kernel_.filter((i + 0.5 - center) / stretch)));
  }
  for (float& weight : taps.weights) weight = static_cast<float>(weight / sum);
  return taps;
}

TLinearResampler::TLinearResampler() : TKernelResampler(kTriangleKernel) {}

}  // namespace zav
