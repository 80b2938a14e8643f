/*
 * Turns the records of the device engine into a position, echo sounder data, track logs and events
 * for listeners. MakeParams ties each kind of record to a handler; those for positions and
 * satellites end in Update, which changes the shared fix under its lock, logs a completed fix and
 * notifies once the lock is released. OnState follows the session as a whole, from connecting
 * until the engine is empty again. Connect prepares the log writer before it starts the unit, so
 * that early records find it.
 */
#include "gps/device_module.h"

#include <algorithm>
#include <utility>

#include "config/languages/translation.h"
#include "gps/devices/command_file.h"

namespace zav {
namespace {

// Satellite changes wait until more than this has passed since the last notification of either
// sort. A completed fix is never held back.
constexpr uint32_t kSatelliteNewsIntervalMs = 2000;

// The configured set cannot switch raw kinds on, since their bits are masked out; only NMEAlog
// adds one, chosen by the type of receiver.
uint32_t LogKinds(const IGPSModuleByCOMPortSettings& settings, const Ref<IGPSConfig>& config) {
  const uint32_t kinds = config ? config->GetLogWriteSet() & ~kRawTrackKinds : 0;
  if (!settings.NMEAlog) return kinds;
  return kinds | LogKindBit(settings.USBGarmin ? GpsLogKind::kGarmin : GpsLogKind::kNmea);
}

// A replay file that has text wins over the settings, and that text becomes the source. Otherwise
// a COM setting of 4 gives the source "COM4".
UnitRequest ChooseDevice(const IGPSModuleByCOMPortSettings& settings) {
  std::string replay = ReadTextOrNothing("kyrgps_fly-on-track.cfg");
  if (!replay.empty()) return {kReplayDevice, std::move(replay)};
  if (settings.USBGarmin) return {kGarminUsbDevice, ""};
  return {kSerialNmeaDevice, "COM" + std::to_string(settings.COM)};
}

}  // namespace

// Takes the write lock although it looks like a read: Publish may make a new object and restarts
// the change tracking that Update relies on.
Ref<IGPSPosition> TGPSModuleAbstract::GetPosition() {
  WriteLock lock(position_lock_);
  return fix_.Publish();
}

// Reading the data also acknowledges it. Until then UpdateEchoSounder notifies at every record,
// even one that brings the same values.
TGPSEchoSounderData TGPSModuleAbstract::GetEchoSounderData() {
  WriteLock lock(echo_lock_);
  echo_changed_ = false;
  return echo_;
}

// The inner block ends the lock before Notify, so a listener can call GetPosition from its handler
// without meeting a lock held here.
void TGPSModuleAbstract::Update(UnitId unit, Effect effect, const std::function<void()>& apply) {
  {
    WriteLock lock(position_lock_);
    fix_.SetLive(unit.IsLive());
    apply();
    const uint32_t now = platform::TickCount();
    const bool new_fix = effect == Effect::kCompletesFix && fix_.PositionChanged();
    // Unsigned subtraction survives the wrap of the tick counter: from 4294967000 to 500 it gives
    // 796 ms, which is still too soon.
    const bool satellite_news = effect == Effect::kTellsOfSatellites && fix_.SatellitesChanged() &&
                                now - last_notification_ > kSatelliteNewsIntervalMs;
    if (!new_fix && !satellite_news) return;
    // Logged under the lock, so the point is the fix just completed. A failure to log must not
    // cost the listeners their notification.
    if (new_fix) IgnoreErrors([&] { LogPoint(fix_, unit.index); });
    last_notification_ = now;
  }
  Notify(GpsEvent::kDataReceived);
}

void TGPSModuleAbstract::UpdateEchoSounder(TKYRGPS_ECHO_SOUNDER& record) {
  {
    WriteLock lock(echo_lock_);
    const TGPSEchoSounderData before = echo_;
    // The flags are cleared in the caller's own record, so a value is taken over once and not
    // again when the same record returns.
    if (std::exchange(record.depth_changed, false)) echo_.Depth = record.depth;
    if (std::exchange(record.temperature_changed, false)) echo_.WaterTemperature = record.temperature;
    echo_changed_ |= echo_ != before;
    if (!echo_changed_) return;
  }
  Notify(GpsEvent::kEchoSounder);
}

void TGPSModuleAbstract::ForgetPosition() {
  WriteLock lock(position_lock_);
  fix_.Clear();
}

// The time-out callback only leaves a mark; OnState reports it when the engine has become empty.
TGPSModuleByKYRGPS::TGPSModuleByKYRGPS(const Ref<ISystemTimeProvider>& time_provider, Ref<IGPSPositionFactory> factory)
    : TGPSModuleAbstract(std::move(factory)),
      engine_(std::bind_front(&TGPSModuleByKYRGPS::OnState, this), [this](UnitId) { timed_out_ = true; }),
      on_time_change_(time_provider->GetSystemTimeChangedNotifier(),
                      [this] { WithWriter(&Tkyrgps_track_writer::NoteTimeChange); }) {}

std::string TGPSModuleByKYRGPS::GetDeviceInfo() const {
  ReadLock lock(info_lock_);
  return caption_;
}

// Leaves the stored information as it is and only builds the caption from it anew.
void TGPSModuleByKYRGPS::ResetUnitInfo() {
  ChangeUnitInfo([] {});
}

// The caption is rebuilt under the same lock as the change, so GetDeviceInfo cannot return one
// that lags behind the information.
void TGPSModuleByKYRGPS::ChangeUnitInfo(const std::function<void()>& change) {
  WriteLock lock(info_lock_);
  change();
  caption_ = GetDeviceCaption(info_);
}

void TGPSModuleByKYRGPS::Connect(const IGPSModuleByCOMPortSettings& settings, const Ref<IGPSConfig>& config) {
  const uint32_t log_kinds = LogKinds(settings, config);
  WriteLock lock(connect_lock_);
  // Tested under the lock, so two callers cannot both find the engine empty and start a unit. A
  // call during a session does nothing.
  if (!IsReadyToConnect()) return;

  UnitRequest request = ChooseDevice(settings);
  request.on_info = [this](UnitId, unit_info::Index index, const std::string& text) {
    ChangeUnitInfo([&] { info_[index] = text; });
  };
  // A replay writes no logs, whatever the settings say.
  PrepareLogging(request.kind == kReplayDevice ? 0 : log_kinds, settings.LogPath);
  const std::optional<uint8_t> unit = engine_.StartUnit(request, MakeParams(settings));
  if (!unit) throw Exception(Translate("No GPS receiver found"));
  unit_ = *unit;
}

void TGPSModuleByKYRGPS::Disconnect() {
  WriteLock lock(connect_lock_);
  engine_.Stop();
  PrepareLogging(0, {});
}

TKYRGPS_PARAMS TGPSModuleByKYRGPS::MakeParams(const IGPSModuleByCOMPortSettings& settings) {
  TKYRGPS_PARAMS params;
  params.autodetect_port = settings.AutodetectCOMOnConnect;
  params.autodetect_kinds = settings.AutodetectCOMFlags;
  // The limits keep large settings from wrapping in the narrower types. A Timeout of 300 stays 300
  // here but becomes 255 for the no-data limit, where a bare cast would give 44.
  params.connect_timeout_s = static_cast<uint16_t>(std::min<int64_t>(settings.Timeout, 65535));
  params.no_data_timeout_s = static_cast<uint8_t>(std::min<int64_t>(settings.Timeout, 255));
  params.read_interval_ms = static_cast<uint16_t>(std::min<int64_t>(settings.Update, 896));
  params.baud_rate = settings.BaudRate;

  // GGA and GLL only update the fix; what they bring is announced with the next record that
  // completes one, such as RMC.
  params.on_rmc = Handler<TKYRGPS_NMEA_RMC>(Effect::kCompletesFix);
  params.on_gga = Handler<TKYRGPS_NMEA_GGA>(Effect::kNone);
  params.on_gll = Handler<TKYRGPS_NMEA_GLL>(Effect::kNone);
  params.on_gsa = Handler<TKYRGPS_NMEA_GSA>(Effect::kTellsOfSatellites);
  params.on_gsv = Handler<TKYRGPS_NMEA_GSV_SAT>(Effect::kTellsOfSatellites);
  params.on_garmin_position = Handler<GarminPosition>(Effect::kCompletesFix);
  params.on_garmin_satellites = Handler<GarminSatellites>(Effect::kTellsOfSatellites);
  params.on_replay = Handler<TKYRGPS_REPLAY_RECORD>(Effect::kCompletesFix);
  params.on_echo_sounder = [this](UnitId, TKYRGPS_ECHO_SOUNDER& record) { UpdateEchoSounder(record); };
  params.on_raw_packet = [this](const Packet& packet) {
    const std::string text = engine_.GetPacketLogText(packet);
    WithWriter([&](Tkyrgps_track_writer& writer) { writer.SaveRawData(text); });
  };
  return params;
}

// Finishes the logs of the session before. The new ones are opened when the receiver is connected.
void TGPSModuleByKYRGPS::PrepareLogging(uint32_t kinds, const std::string& folder) {
  WriteLock lock(log_lock_);
  writer_ = nullptr;
  if (kinds == 0) return;

  GpxSetup gpx{
      {.skip_without_fix = true, .speed = true, .sats_info = true, .localtime = true, .timeshift = true, .zavx = true}};
  gpx.optional_parts.set(static_cast<size_t>(GpxPart::kTrackSrc));
  // The writer calls this while it works, so the information lock is taken inside the log and
  // writer locks. GetDeviceInfo must therefore never need either of those.
  gpx.callback = [this](GpxPart part, const TKYRGPS_TRACK_SAVER_POINT&) {
    return TKYRGPS_TRACK_SAVER_REQUEST{part == GpxPart::kTrackSrc ? GetDeviceInfo() : ""};
  };
  writer_ = std::make_unique<Tkyrgps_track_writer>();
  writer_->Configure({folder}, std::move(gpx));
  writer_->Start(kinds, true);
}

// Does nothing when logging is off, so callers need not ask. The lock is held throughout the call,
// which keeps PrepareLogging from destroying the writer in use.
void TGPSModuleByKYRGPS::WithWriter(const std::function<void(Tkyrgps_track_writer&)>& use) {
  WriteLock lock(log_lock_);
  if (writer_) use(*writer_);
}

void TGPSModuleByKYRGPS::LogPoint(const CurrentFix& fix, uint8_t unit) {
  WithWriter([&](Tkyrgps_track_writer& writer) { writer.SavePoint(fix.AsLogPoint(unit)); });
}

// A command given in any state but connected is dropped without an error.
void TGPSModuleByKYRGPS::SendCommand(int32_t code) {
  if (engine_.GetAggregateState() == TKYRGPS_UNIT_STATE::kConnected) engine_.SendCommand(unit_, code);
}

void TGPSModuleByKYRGPS::OnState(UnitId unit, TKYRGPS_UNIT_STATE state) {
  using enum TKYRGPS_UNIT_STATE;
  // Changes of single units are ignored; only the state of the engine as a whole drives the
  // events.
  if (unit.index != kAllUnits) return;
  // A failing listener must not keep the module from its own work.
  const auto notify = [this](GpsEvent event) { IgnoreErrors([&] { Notify(event); }); };
  if (state == kConnecting) notify(GpsEvent::kConnecting);
  if (state == kDisconnecting) notify(GpsEvent::kDisconnecting);
  if (state == kConnected) {
    notify(GpsEvent::kConnected);
    WithWriter([](Tkyrgps_track_writer& writer) { writer.SetPaused(false); });
  }
  if (state == kEmpty) {
    // Forgotten before the events go out, so a listener that asks for the position on
    // disconnection does not get the old fix.
    ForgetPosition();
    // Read here, not cleared by Connect: a session may be started while the end of the one before is being reported.
    if (timed_out_.exchange(false)) notify(GpsEvent::kTimeOut);
    notify(GpsEvent::kDisconnected);
    // Cleared last, so listeners to the disconnection can still read which device it was.
    ChangeUnitInfo([this] { info_ = {}; });
  }
}

}  // namespace zav
