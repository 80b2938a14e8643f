// A Garmin receiver behind its maker's USB driver. Short packets come through the interrupt pipe, which also tells
// when more wait in the bulk pipe. Options come from "kyrgps_garmin.ini".
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "gps/devices/device_base.h"

namespace zav {

class Tkyrgps_device_usb_garmin final : public Tkyrgps_device_base {
 public:
  explicit Tkyrgps_device_usb_garmin(DeviceSetup setup);

  std::string CopyPacketForLog(const Packet& packet) const override { return GarminLogLine(packet.bytes); }
  void ParsePacket(const Packet& packet) override { DispatchGarminPacket(packet.bytes); }
  bool SendToDevice(std::string_view data, bool as_it_is) override;

 private:
  enum class Awaited { kNothing, kSessionStarted, kProtocolArray };

  std::string PrepareDevicePath() override;
  bool InitializeOpenedDevice() override;
  bool SendStartupCommands() override;
  bool ReadDeviceData() override { return ReadCycle(Awaited::kNothing); }

  std::optional<uint32_t> AskDriver(uint32_t code) const;
  bool WritePacket(std::string_view bytes) const;
  bool Request(const TKYRGPS_GARMIN_PACKET& packet, Awaited answer);
  // Both return whether the awaited packet came.
  bool ReadCycle(Awaited awaited);
  bool Accept(const std::string& bytes, Awaited awaited);
  // Both return no bytes on failure.
  std::string ReadInterrupt();
  std::string ReadBulk();
  void TakeProtocols(std::string_view data);
  void TakeProductData(std::string_view data);
  void ReadOptions(const std::string& product_id, const std::string& description);

  std::atomic<uint32_t> usb_packet_size_{0};
  bool break_on_last_protocol_packet_ = false;
  std::vector<std::string> descriptions_;
  std::vector<std::string> protocols_;
};

}  // namespace zav
