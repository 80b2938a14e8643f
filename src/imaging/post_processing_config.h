// The colour levels that the user has chosen. The numbers are stored unchecked.
#pragma once

#include "config/announce_every_read.h"
#include "config/setting.h"
#include "config/snapshot.h"

namespace zav {

// The defaults leave an image as it is.
struct ColorLevels {
  bool InvertColor = false;
  int GammaN = 50;
  int ContrastN = 0;

  bool operator==(const ColorLevels&) const = default;
};

using IBitmapPostProcessingConfigStatic = Snapshot<ColorLevels>;

class TBitmapPostProcessingConfig final
    : public AnnounceEveryRead<TConfigDataElementWithStaticBase<IBitmapPostProcessingConfigStatic>> {
 public:
  Setting<bool> InvertColor{*this, "InvertColor", ColorLevels{}.InvertColor};
  Setting<int> GammaN{*this, "Gamma", ColorLevels{}.GammaN};
  Setting<int> ContrastN{*this, "Contrast", ColorLevels{}.ContrastN};

 private:
  Ref<IBitmapPostProcessingConfigStatic> CreateStatic() const override {
    return MakeSnapshot(ColorLevels{InvertColor.Get(), GammaN.Get(), ContrastN.Get()});
  }
};

using IBitmapPostProcessingConfig = TBitmapPostProcessingConfig;

}  // namespace zav
