/*
 * Pairs the name of each resampling method with a factory that makes its resampler, in a fixed
 * list read by index.
 */
#include "imaging/resampling/image_resampler_factory.h"

#include "core/lists/list_rules.h"
#include "imaging/resampling/kernels.h"

namespace zav {
namespace {

template <class Resampler = TKernelResampler, class... Args>
Ref<IImageResamplerFactory> FactoryOf(Args... args) {
  // The arguments are captured by copy, so the factory can run long after this call returns, and
  // each run makes a new resampler from them.
  return MakeRef<TImageResamplerFactory>([=] { return std::make_unique<Resampler>(args...); });
}

}  // namespace

// A method's place here is its index in At: Nearest is 0, Box is 2. Inserting or moving an entry
// changes what the indices after it mean.
TImageResamplerFactoryListStaticSimple::TImageResamplerFactoryListStaticSimple()
    : methods_{
          {"Nearest", FactoryOf<TNearestResampler>()},
          {"Linear", FactoryOf<TLinearResampler>()},
          {"Box", FactoryOf(kBoxKernel)},
          {"Cosine", FactoryOf(kCosineKernel)},
          {"Spline", FactoryOf(kSplineKernel)},
          {"Cubic", FactoryOf(kCubicKernel)},
          {"Mitchell", FactoryOf(kMitchellKernel)},
          {"Albrecht", FactoryOf(kAlbrechtKernel)},
          {"Lanczos", FactoryOf(kLanczosKernel)},
          {"Gaussian", FactoryOf(kGaussianKernel)},
          {"Blackman", FactoryOf(kBlackmanKernel)},
          {"Hann", FactoryOf(kHannKernel)},
          {"Hamming", FactoryOf(kHammingKernel)},
          {"Sinsh", FactoryOf(kSinshKernel)},
          {"Hermite", FactoryOf(kHermiteKernel)},
      } {}

auto TImageResamplerFactoryListStaticSimple::At(int index) const -> const Method& {
  // Must come before the subscript, which uses the index as it is.
  list_rules::CheckIndex<EListError>(index, methods_.size());
  return methods_[index];
}

}  // namespace zav
