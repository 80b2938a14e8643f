// Whether elevation is shown, and which terrain provider is asked first.
#pragma once

#include "core/guid.h"
#include "settings/setting_kinds.h"

namespace zav {

inline constexpr TGUID kTerrainProviderGoogleEarth{
    0x04539368, 0x8BFA, 0x4B45, {0x9D, 0x64, 0xF3, 0x0E, 0x91, 0xCE, 0xFC, 0x7F}};
inline constexpr TGUID kTerrainProviderGeoCacher{
    0x12D51461, 0xF806, 0x438F, {0xAD, 0xDA, 0x88, 0xD6, 0x4D, 0xC4, 0xEB, 0x65}};

// Reading makes the primary provider the current one. A malformed "PrimaryProvider" raises EConvertError, and then
// nothing is announced.
class TTerrainConfig final : public TConfigDataElementBase {
 public:
  FlagSetting ShowInStatusBar{*this, "ShowInStatusBar", true};
  FlagSetting TrySecondaryProviders{*this, "TrySecondaryProviders", true};
  Setting<TGUID> PrimaryProvider{*this, kNotStored, kTerrainProviderGoogleEarth};  // Stored as text by the element.
  Setting<TGUID> CurrentProvider{*this, kNotStored, TGUID{}};
  Setting<bool> TransientFlag{*this, kNotStored, false};

 private:
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;
};

using ITerrainConfig = TTerrainConfig;

}  // namespace zav
