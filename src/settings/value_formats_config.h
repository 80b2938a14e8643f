// How distances, coordinates and areas are shown.
#pragma once

#include "config/announce_every_read.h"
#include "config/languages/language_manager.h"
#include "config/setting.h"
#include "geometry/value_to_string_converter.h"

namespace zav {

// The snapshot is the converter, which also gives the codes their meaning. A change of language makes a new one.
class TValueToStringConverterConfig final
    : public AnnounceEveryRead<TConfigDataElementWithStaticBase<IValueToStringConverter>> {
 public:
  explicit TValueToStringConverterConfig(const Ref<ILanguageManager>& languages)
      : on_language_change_(languages->GetChangeNotifier(), [this] { Change([this] { SetChanged(); }); }) {}

  Setting<bool> FirstLat{*this, "FirstLat", true};
  Setting<uint8_t> DistFormat{*this, "DistFormat", 0};
  Setting<uint8_t> DegrisShowFormat{*this, "DegrisShowFormat", 0};
  Setting<uint8_t> AreaShowFormat{*this, "AreaShowFormat", 0};

 private:
  Ref<IValueToStringConverter> CreateStatic() const override {
    return MakeRef<TValueToStringConverter>(DistFormat.Get(), FirstLat.Get(), DegrisShowFormat.Get(),
                                            AreaShowFormat.Get());
  }

  Subscription on_language_change_;
};

using IValueToStringConverterConfig = TValueToStringConverterConfig;

}  // namespace zav
