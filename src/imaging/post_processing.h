// Contrast, inversion and gamma, folded into one table that is applied to red, green and blue.
#pragma once

#include "imaging/bitmap32_static_factory.h"
#include "imaging/post_processing_config.h"

namespace zav {

// Immutable, and so safe from any thread.
class IBitmapPostProcessing : public virtual IInterface {
 public:
  // Nil gives nil, and neutral levels give `source` itself. Alpha is kept.
  virtual Ref<IBitmap32Static> Process(const Ref<IBitmap32Static>& source) const = 0;
};

// Its snapshot follows the settings. A gamma below 1 counts as 1.
class TBitmapPostProcessingChangeableByConfig final
    : public TConfigDataElementWithStaticBaseEmptySaveLoad<IBitmapPostProcessing> {
 public:
  TBitmapPostProcessingChangeableByConfig(Ref<IBitmapPostProcessingConfig> config,
                                          Ref<IBitmap32StaticFactory> bitmap_factory);

 private:
  Ref<IBitmapPostProcessing> CreateStatic() const override;

  const Ref<IBitmapPostProcessingConfig> config_;
  const Ref<IBitmap32StaticFactory> bitmap_factory_;
  Subscription on_config_change_;
};

using IBitmapPostProcessingChangeable = TBitmapPostProcessingChangeableByConfig;

}  // namespace zav
