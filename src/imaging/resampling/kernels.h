// The resampling kernels and their parameters.
#pragma once

namespace zav {

// A filter function of the distance in pixels. It is asked only from -radius to radius, and need not be normalised.
struct Kernel {
  double radius;
  double (*filter)(double distance);
};

extern const Kernel kBoxKernel;       // Radius 0.5.
extern const Kernel kTriangleKernel;  // Radius 1.
extern const Kernel kCosineKernel;    // The raised cosine, radius 1.
extern const Kernel kGaussianKernel;  // Sigma 0.5, radius 2.
extern const Kernel kSinshKernel;     // c sin(pi x) / sinh(c pi x) with c = 0.5, radius 3.

// Cubics of Mitchell and Netravali's family (B, C).
extern const Kernel kHermiteKernel;   // (0, 0), radius 1.
extern const Kernel kSplineKernel;    // (1, 0), the B-spline; radius 2.
extern const Kernel kCubicKernel;     // (0, 1/2), Catmull-Rom; radius 2.
extern const Kernel kMitchellKernel;  // (1/3, 1/3), radius 2.

// The sinc function under the window of that name, radius 3.
extern const Kernel kAlbrechtKernel;  // The three-term window with the lowest side lobes.
extern const Kernel kLanczosKernel;
extern const Kernel kBlackmanKernel;
extern const Kernel kHannKernel;
extern const Kernel kHammingKernel;

}  // namespace zav
