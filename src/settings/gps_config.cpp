#include "settings/gps_config.h"

namespace zav {

TGPSModuleByCOMPortConfig::TGPSModuleByCOMPortConfig(Ref<IPathConfig> tracks_path)
    : tracks_path_(std::move(tracks_path)) {
  Assert(tracks_path_);
  on_path_change_ = Subscription(tracks_path_->GetChangeNotifier(), [this] { RefreshStatic(); });
}

Ref<IGPSModuleByCOMPortSettings> TGPSModuleByCOMPortConfig::CreateStatic() const {
  return MakeSnapshot(GpsPortValues{COM.Get(), BaudRate.Get(), Timeout.Get(), Update.Get(), NMEAlog.Get(), GetLogPath(),
                                    USBGarmin.Get(), AutodetectCOMOnConnect.Get(), AutodetectCOMFlags.Get()});
}

TGPSConfig::TGPSConfig(Ref<IPathConfig> tracks_path)
    : ModuleConfig(Add(MakeRef<TGPSModuleByCOMPortConfig>(std::move(tracks_path)), UseSubItem("Module"))) {}

void TGPSConfig::SetLogWrite(GpsLogKind kind, bool on) {
  Change([&] { log_write_.Set(on ? log_write_.Get() | LogKindBit(kind) : log_write_.Get() & ~LogKindBit(kind)); });
}

void TGPSConfig::ClearLogWrite(GpsLogKinds kinds) {
  Change([&] {
    log_write_.Set(log_write_.Get() & ~kinds);
    SetChanged();
  });
}

void TGPSConfig::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  // Unlike every other key, a missing "LogWrite" does not keep the current value.
  if (provider) log_write_.Set(0);
  AnnounceEveryRead::DoReadConfig(provider);
}

}  // namespace zav
