// The device engine: runs up to 16 receivers (units), each on a worker of its own. A device thread takes the units
// through their states, and a packet thread hands on what they read. Both exist only while some unit does.
//
// Safe from any thread. No callback runs under a lock of the engine and no call waits for a callback, so a callback may
// call anything here; it must not destroy the engine. A worker that the system keeps in a call past the waits for it is
// left to end by itself, and calls nothing back from then on.
#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <utility>
#include <vector>

#include "core/exception.h"
#include "gps/devices/device_base.h"

namespace zav {

class EKYRGPS_UNITS_Index_Error : public Exception {
 public:
  using Exception::Exception;
};

// Comes on the device thread, for each unit and for kAllUnits, in the order of the changes.
using TKYRGPS_UNIT_STATE_CALLBACK = std::function<void(UnitId, TKYRGPS_UNIT_STATE)>;
// Comes on the packet thread, before the silent unit is dropped.
using TKYRGPS_TIMEOUT_CALLBACK = std::function<void(UnitId)>;

struct UnitRequest {
  uint32_t kind = 0;
  std::string source;  // The port's name, or what to replay.
  TKYRGPS_UNIT_INFO_CALLBACK on_info = nullptr;
  std::optional<TKYRGPS_UNIT_PARAMS> overrides = std::nullopt;
};

class Tkyrgps_object {
 public:
  static constexpr uint8_t kMaxUnits = 16;

  Tkyrgps_object(TKYRGPS_UNIT_STATE_CALLBACK on_state, TKYRGPS_TIMEOUT_CALLBACK on_timeout)
      : on_state_(std::move(on_state)), on_timeout_(std::move(on_timeout)) {}
  // Stops, and waits for its threads and, within bounds, for the workers.
  ~Tkyrgps_object();

  // Returns the unit's index. Refuses a request without a kind, a replay without a source, a seventeenth unit, and any
  // while the engine is stopping. The packet thread follows the parameters of the unit that ended the idle state.
  std::optional<uint8_t> StartUnit(const UnitRequest& request, const TKYRGPS_PARAMS& params);
  // Begins to disconnect all units, and returns at once.
  void Stop();
  // Ignored unless the unit's device is open. Runs on the caller's thread, but a reset on the packet thread.
  void SendCommand(uint8_t unit, int32_t code, const std::string& parameter = {});

  // kEmpty from the moment that the end of the session is reported, so that a listener of the end, or any other thread,
  // may start the next one at once; the reports of a unit started then come after that of the end.
  TKYRGPS_UNIT_STATE GetAggregateState() const;
  // Raises EKYRGPS_UNITS_Index_Error.
  TKYRGPS_UNIT_STATE GetUnitState(uint8_t unit) const;
  std::string GetPacketLogText(const Packet& packet) const;

 private:
  using State = TKYRGPS_UNIT_STATE;
  using Device = Ref<Tkyrgps_device_base>;

  struct Slot {
    Device device;
    State state = State::kEmpty;
    uint32_t state_time = 0;
    uint32_t last_packet_time = 0;
    bool pending_reset = false;
  };

  // For these the units lock is held.
  void StartThreads(const TKYRGPS_PARAMS& params);
  void UpdateAggregate();
  void Enter(Slot& slot, State state);
  bool StepUnit(Slot& slot);

  // The device thread.
  void RunDeviceThread();
  void RunSession();
  bool StepUnits();
  void DeliverReports();
  void Retire(Slot& slot);

  // The packet thread.
  void RunPacketThread(const TKYRGPS_PARAMS& params);
  void HandlePacket(const Packet& packet, const TKYRGPS_PARAMS& params);
  void Supervise(Slot& slot);

  Slot CopyOfSlot(uint8_t unit) const;

  struct Report {
    UnitId unit;
    State state;
  };

  const TKYRGPS_UNIT_STATE_CALLBACK on_state_;
  const TKYRGPS_TIMEOUT_CALLBACK on_timeout_;
  Tkyrgps_queue queue_;
  platform::Event progress_;
  platform::Event end_packets_;
  std::atomic<bool> ending_{false};  // From the last unit's end until the device thread is done with it.

  const Ref<IReadWriteSync> units_lock_ = MakeSyncSRWOrCS();  // Of the next three.
  std::array<Slot, kMaxUnits> slots_;
  State aggregate_ = State::kEmpty;
  bool closing_ = false;  // The engine is being destroyed.
  std::vector<Report> reports_;

  std::optional<platform::Thread> packet_thread_;  // Joined by the device thread.
  std::optional<platform::Thread> device_thread_;
};

using TKYRGPS_UNITS = Tkyrgps_object;

}  // namespace zav
