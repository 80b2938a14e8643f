// An NMEA receiver on a serial port. Its start-up commands and scripts come from "kyrgps_nmea.ini".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gps/devices/command_file.h"
#include "gps/devices/device_base.h"
#include "gps/devices/port_search.h"
#include "gps/nmea/sentence.h"

namespace zav {

// Commands may change the port definition while the device works, so that field has a lock of its
// own.
class Tkyrgps_device_com_nmea final : public Tkyrgps_device_base {
 public:
  explicit Tkyrgps_device_com_nmea(DeviceSetup setup) : Tkyrgps_device_base(std::move(setup)) {}

  void ExecuteCommand(int32_t code, const std::string& parameter) override;
  std::string CopyPacketForLog(const Packet& packet) const override { return packet.bytes; }
  void ParsePacket(const Packet& packet) override;
  // With a read-only command file nothing is written, and that counts as success.
  bool SendToDevice(std::string_view data, bool as_it_is) override;

 private:
  // A dated time that passed the checks, kept to be compared with the next one.
  struct ReceiverTime {
    TKYRGPS_NMEA_DATE date;
    TKYRGPS_NMEA_TIME time;
  };

  std::string PrepareDevicePath() override;
  bool InitializeOpenedDevice() override;
  bool SendStartupCommands() override;
  bool ReadDeviceData() override;

  NmeaHandlers MakeHandlers();
  void OnProprietary(std::string_view maker, std::string_view sub_id, const NmeaFields& fields);
  // `date` is null for a sentence that carries only a time.
  void OnTime(const TKYRGPS_NMEA_DATE* date, const TKYRGPS_NMEA_TIME& time);
  std::vector<std::string> ScriptSections() const;
  void RunScript(const std::string& key);
  void SendSentences(const std::vector<std::string>& bodies);

  const CommandFile commands_ = CommandFile::Load("kyrgps_nmea.ini");
  // Must stay below commands_, which it reads while the members are being initialized.
  const bool read_only_ = commands_.IsSwitchedOn("GLOBAL", "readonly");
  // Guards port_definition_, which ExecuteCommand writes and InitializeOpenedDevice reads.
  const Ref<IReadWriteSync> definition_lock_ = MakeSyncSRWOrCS();
  std::string port_definition_;
  // Tied to the device's stop event, so stopping the device also ends a port search.
  TCOMCheckerObject checker_{StopEvent()};
  SentenceCutter cutter_;
  // The handlers hold `this`, so the device must stay at its address.
  Tkyrgps_parser_nmea parser_{MakeHandlers()};
  // Filled only while a setting of the clock is requested, and emptied once it is made.
  std::optional<ReceiverTime> last_time_;
};

}  // namespace zav
