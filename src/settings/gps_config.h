// Whether the GPS is on, how the receiver is connected, and which logs are written.
#pragma once

#include <cstdint>
#include <string>

#include "config/announce_every_read.h"
#include "config/path_config.h"
#include "config/setting.h"
#include "config/snapshot.h"

namespace zav {

struct GpsPortValues {
  int COM;  // 1 is COM1.
  int BaudRate;
  int Timeout;
  int Update;
  bool NMEAlog;
  std::string LogPath;
  bool USBGarmin;
  bool AutodetectCOMOnConnect;
  int AutodetectCOMFlags;
};

using IGPSModuleByCOMPortSettings = Snapshot<GpsPortValues>;

// The snapshot also follows the tracks folder, whose changes are not announced here.
class TGPSModuleByCOMPortConfig final : public TConfigDataElementWithStaticBase<IGPSModuleByCOMPortSettings> {
 public:
  explicit TGPSModuleByCOMPortConfig(Ref<IPathConfig> tracks_path);

  std::string GetLogPath() const { return tracks_path_->GetFullPath(); }

  Setting<int> COM{*this, "COM", 1, IgnoreOutside{1, 255}};
  Setting<int> BaudRate{*this, "BaudRate", 4800, IgnoreOutside{1, 1000000}};
  Setting<int> Timeout{*this, "timeout", 300, IgnoreOutside{1, 6000}};
  Setting<int> Update{*this, "update", 1000, IgnoreOutside{1, 300000}};
  Setting<bool> NMEAlog{*this, "NMEAlog", false};
  Setting<bool> USBGarmin{*this, "USBGarmin", false};
  Setting<bool> AutodetectCOMOnConnect{*this, "AutodetectCOMOnConnect", false};
  Setting<int> AutodetectCOMFlags{*this, "AutodetectCOMFlags", 0};

 private:
  Ref<IGPSModuleByCOMPortSettings> CreateStatic() const override;

  const Ref<IPathConfig> tracks_path_;
  Subscription on_path_change_;
};

using IGPSModuleByCOMPortConfig = TGPSModuleByCOMPortConfig;

enum class GpsLogKind : uint8_t { kPlt, kGpx, kNmea, kGarmin };

// Bit i stands for kind i.
using GpsLogKinds = uint8_t;

constexpr GpsLogKinds LogKindBit(GpsLogKind kind) { return static_cast<GpsLogKinds>(1 << static_cast<int>(kind)); }

class TGPSConfig final : public AnnounceEveryRead<TConfigDataElementComplexBase> {
 public:
  explicit TGPSConfig(Ref<IPathConfig> tracks_path);

  bool GetLogWrite(GpsLogKind kind) const { return (GetLogWriteSet() & LogKindBit(kind)) != 0; }
  void SetLogWrite(GpsLogKind kind, bool on);
  GpsLogKinds GetLogWriteSet() const { return log_write_.Get(); }
  // Always announces a change.
  void ClearLogWrite(GpsLogKinds kinds);
  std::string GetLogPath() const { return ModuleConfig->GetLogPath(); }

  const Ref<IGPSModuleByCOMPortConfig> ModuleConfig;
  Setting<bool> Enabled{*this, "Enabled", false};

 private:
  // Declared here since the keys are written in this order.
  Setting<GpsLogKinds> log_write_{*this, "LogWrite", 0, [](GpsLogKinds kinds) { return GpsLogKinds(kinds & 0x0F); }};

 public:
  Setting<int> NoDataTimeOut{*this, "NoDataTimeOut", 5000};

 private:
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
};

using IGPSConfig = TGPSConfig;

}  // namespace zav
