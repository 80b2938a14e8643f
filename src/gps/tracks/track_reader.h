// A device that replays track logs as if a receiver sent them, 16 items a read interval whatever their times. Its
// source is a file or a folder tree, or several of them on a line each. What cannot be read plays nothing.
#pragma once

#include <atomic>
#include <string>

#include "gps/devices/device_base.h"
#include "gps/tracks/track_kind.h"

namespace zav {

class Tkyrgps_track_reader final : public Tkyrgps_device_base {
 public:
  explicit Tkyrgps_track_reader(DeviceSetup setup) : Tkyrgps_device_base(std::move(setup)) {}

  std::string CopyPacketForLog(const Packet&) const override { return {}; }
  void ParsePacket(const Packet& packet) override;
  bool SendToDevice(std::string_view, bool) override { return false; }

 private:
  std::string PrepareDevicePath() override;
  bool InitializeOpenedDevice() override { return true; }
  bool SendStartupCommands() override { return true; }
  bool ReadDeviceData() override;

  void PlaySource();
  void PlayItem(const std::string& path);
  void PlayFile(const std::string& path);
  void PlayXml(const std::string& path);
  void PlayLines(const std::string& path, GpsLogKind kind);
  // Returns whether the line held an item.
  bool PlayLine(std::string_view line, GpsLogKind kind);
  void PlayRecord(const TKYRGPS_REPLAY_RECORD& record);
  void Pace() { Pause(Params().read_interval_ms / 16); }

  Tkyrgps_parser_nmea parser_{RecordDispatch()};
  std::atomic<int> undelivered_{0};
};

}  // namespace zav
