/*
 * Adjusts the colours of a bitmap by looking each channel up in a table of 256 levels. The table
 * is worked out once, when a processor is made, so the cost for a pixel is three lookups whatever
 * the settings. CreateStatic reads the current levels and picks between that processor and one
 * that hands its source back.
 */
#include "imaging/post_processing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zav {
namespace {

// Stretches or squeezes levels about 128, which stays put. At contrast 100 the factor is 2, so 100
// becomes 72, and 200 would become 272 and is clamped to 255.
uint8_t ApplyContrast(uint8_t level, int contrast) {
  const double factor = contrast >= 0 ? contrast / 100.0 + 1 : 1 - std::sqrt(contrast / -1000.0);
  return static_cast<uint8_t>(std::clamp(std::trunc((level - 128) * factor) + 128, 0.0, 255.0));
}

uint8_t ApplyGamma(uint8_t level, int gamma) {
  // Both branches meet at 50, where the exponent is 1. A gamma of 25 gives exponent 2, which turns
  // 128 into 64. The floor of 1 keeps the divisor above zero.
  const double exponent = 1 / (gamma >= 50 ? (gamma - 40) / 10.0 : 2 * std::max(gamma, 1) / 100.0);
  return static_cast<uint8_t>(std::lrint(std::pow(level / 255.0, exponent) * 255));
}

class TBitmapPostProcessingSimple final : public IBitmapPostProcessing {
 public:
  Ref<IBitmap32Static> Process(const Ref<IBitmap32Static>& source) const override { return source; }
};

class TBitmapPostProcessingByTable final : public IBitmapPostProcessing {
 public:
  TBitmapPostProcessingByTable(Ref<IBitmap32StaticFactory> bitmap_factory, const ColorLevels& levels)
      : bitmap_factory_(std::move(bitmap_factory)) {
    for (size_t i = 0; i < table_.size(); ++i) {
      const uint8_t level = ApplyContrast(static_cast<uint8_t>(i), levels.ContrastN);
      // The order matters: inversion acts on the contrasted level, and gamma on the inverted one.
      table_[i] = ApplyGamma(levels.InvertColor ? 255 - level : level, levels.GammaN);
    }
  }

  Ref<IBitmap32Static> Process(const Ref<IBitmap32Static>& source) const override {
    if (!source) return nullptr;
    Ref<WritableBitmap> result = bitmap_factory_->BuildEmpty(source->GetSize());
    std::ranges::transform(source->Pixels(), result->WritablePixels().begin(), [this](TColor32 color) {
      return Color32(table_[RedComponent(color)], table_[GreenComponent(color)], table_[BlueComponent(color)],
                     AlphaComponent(color));
    });
    return result;
  }

 private:
  const Ref<IBitmap32StaticFactory> bitmap_factory_;
  std::array<uint8_t, 256> table_{};
};

}  // namespace

TBitmapPostProcessingChangeableByConfig::TBitmapPostProcessingChangeableByConfig(
    Ref<IBitmapPostProcessingConfig> config, Ref<IBitmap32StaticFactory> bitmap_factory)
    : config_(std::move(config)), bitmap_factory_(std::move(bitmap_factory)) {
  Assert(config_ && bitmap_factory_);
  on_config_change_ = Subscription(config_->GetChangeNotifier(), [this] { Change([this] { SetChanged(); }); });
}

Ref<IBitmapPostProcessing> TBitmapPostProcessingChangeableByConfig::CreateStatic() const {
  const ColorLevels levels = *config_->GetStatic();
  // Default levels would map each level to itself, so no new bitmap is built for them.
  if (levels == ColorLevels{}) return MakeRef<TBitmapPostProcessingSimple>();
  return MakeRef<TBitmapPostProcessingByTable>(bitmap_factory_, levels);
}

}  // namespace zav
