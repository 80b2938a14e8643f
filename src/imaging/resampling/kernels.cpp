/*
 * Pairs each radius with a plain function from distance to weight. The cubic kernels share one
 * formula and the cosine-windowed ones another, differing only in coefficients. The sums are left
 * unscaled, because TKernelResampler divides by them.
 */
#include "imaging/resampling/kernels.h"

#include <cmath>
#include <numbers>

namespace zav {
namespace {

using std::numbers::pi;

constexpr double kSincRadius = 3;

// At 0 the quotient would be 0 / 0, so its limit 1 is returned.
double Sinc(double x) { return x == 0 ? 1 : std::sin(pi * x) / (pi * x); }

double CosineWindowedSinc(double x, double a0, double a1, double a2) {
  const double angle = pi * x / kSincRadius;
  return Sinc(x) * (a0 + a1 * std::cos(angle) + a2 * std::cos(2 * angle));
}

// The pieces meet at distance 1: with b = 1 and c = 0 both give 1/6 there, and the outer one ends
// in 0 at 2. With b = c = 0 the outer piece is 0 throughout, so radius 1 is enough.
double Cubic(double distance, double b, double c) {
  const double x = std::abs(distance);
  if (x < 1) return (((12 - 9 * b - 6 * c) * x + (-18 + 12 * b + 6 * c)) * x * x + (6 - 2 * b)) / 6;
  return ((((-b - 6 * c) * x + (6 * b + 30 * c)) * x + (-12 * b - 48 * c)) * x + (8 * b + 24 * c)) / 6;
}

double Sinsh(double x) {
  constexpr double kDamping = 0.5;
  return x == 0 ? 1 : kDamping * std::sin(pi * x) / std::sinh(kDamping * pi * x);
}

}  // namespace

// The extern declarations in the header give these constants external linkage, which constexpr
// alone would not.
constexpr Kernel kBoxKernel{0.5, [](double) { return 1.0; }};
constexpr Kernel kTriangleKernel{1, [](double x) { return 1 - std::abs(x); }};
constexpr Kernel kCosineKernel{1, [](double x) { return (1 + std::cos(pi * x)) / 2; }};
constexpr Kernel kGaussianKernel{2, [](double x) { return std::exp(-2 * x * x); }};
constexpr Kernel kSinshKernel{kSincRadius, Sinsh};

constexpr Kernel kHermiteKernel{1, [](double x) { return Cubic(x, 0, 0); }};
constexpr Kernel kSplineKernel{2, [](double x) { return Cubic(x, 1, 0); }};
constexpr Kernel kCubicKernel{2, [](double x) { return Cubic(x, 0, 0.5); }};
constexpr Kernel kMitchellKernel{2, [](double x) { return Cubic(x, 1.0 / 3, 1.0 / 3); }};

constexpr Kernel kAlbrechtKernel{kSincRadius,
                                 [](double x) { return CosineWindowedSinc(x, 0.4243801, 0.4973406, 0.0782793); }};
constexpr Kernel kLanczosKernel{kSincRadius, [](double x) { return Sinc(x) * Sinc(x / kSincRadius); }};
constexpr Kernel kBlackmanKernel{kSincRadius, [](double x) { return CosineWindowedSinc(x, 0.42, 0.5, 0.08); }};
constexpr Kernel kHannKernel{kSincRadius, [](double x) { return CosineWindowedSinc(x, 0.5, 0.5, 0); }};
constexpr Kernel kHammingKernel{kSincRadius, [](double x) { return CosineWindowedSinc(x, 0.54, 0.46, 0); }};

}  // namespace zav
