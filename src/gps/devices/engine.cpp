/*
 * Moves each unit through its states and hands on its packets. StartUnit fills an empty slot and
 * wakes the threads; the device thread then steps the slots under the lock, gathers the changes in
 * reports_ and calls the listeners after letting go of it. The packet thread passes queued packets
 * to the devices and marks silent units for disconnecting. Only Retire, on the device thread,
 * frees a slot, so that thread may use an occupied slot's device without the lock. Once no slot is
 * in use, the packet thread is joined, the engine becomes idle, and that is reported last.
 */
#include "gps/devices/engine.h"

#include <algorithm>

#include "gps/devices/garmin_device.h"
#include "gps/devices/serial_device.h"
#include "gps/tracks/track_reader.h"

namespace zav {
namespace {

using enum TKYRGPS_UNIT_STATE;

constexpr uint32_t kIdlePassMs = 200;

// In the overrides, 0 for baud_rate or no_data_timeout_s means not given: 9600 baud with a no-data
// timeout of 0 changes the rate and keeps the timeout of params. The interval and the connect
// timeout are taken even when 0.
TKYRGPS_PARAMS WithOverrides(TKYRGPS_PARAMS params, const std::optional<TKYRGPS_UNIT_PARAMS>& unit) {
  if (!unit) return params;
  params.read_interval_ms = unit->read_interval_ms;
  params.connect_timeout_s = unit->connect_timeout_s;
  if (unit->baud_rate > 0) params.baud_rate = unit->baud_rate;
  if (unit->no_data_timeout_s > 0) params.no_data_timeout_s = unit->no_data_timeout_s;
  return params;
}

Ref<Tkyrgps_device_base> MakeDevice(DeviceSetup setup) {
  if (setup.unit.kind & kReplayDevice) return MakeRef<Tkyrgps_track_reader>(std::move(setup));
  if (setup.unit.kind & kGarminUsbDevice) return MakeRef<Tkyrgps_device_usb_garmin>(std::move(setup));
  return MakeRef<Tkyrgps_device_com_nmea>(std::move(setup));
}

// Right across the wrap of the tick count too.
bool HasPassed(uint32_t span_ms, uint32_t since) { return platform::TickCount() - since > span_ms; }

}  // namespace

Tkyrgps_object::~Tkyrgps_object() {
  {
    // closing_ must be set before Stop: a listener told of the end could otherwise start a unit,
    // and with it a new session that the join below would wait for.
    WriteLock lock(units_lock_);
    closing_ = true;
  }
  Stop();
  device_thread_.reset();
}

std::optional<uint8_t> Tkyrgps_object::StartUnit(const UnitRequest& request, const TKYRGPS_PARAMS& params) {
  if ((request.kind & (kGarminUsbDevice | kSerialNmeaDevice | kReplayDevice)) == 0) return std::nullopt;
  if ((request.kind & kReplayDevice) && request.source.empty()) return std::nullopt;

  WriteLock lock(units_lock_);
  auto* slot = std::ranges::find(slots_, kEmpty, &Slot::state);
  // While ending_ is set, a start is refused until aggregate_ is kEmpty; the device thread is then
  // still running and takes the unit into its next session.
  if (closing_ || (ending_ && aggregate_ != kEmpty) || slot == slots_.end()) return std::nullopt;
  const UnitId unit{static_cast<uint8_t>(slot - slots_.begin()), request.kind};
  Device device =
      MakeDevice({unit, request.source, WithOverrides(params, request.overrides), request.on_info, queue_, progress_});
  // A new device thread needs the lock held here for its first pass, so it finds the slot filled;
  // seeing no unit, it would end the session at once.
  if (aggregate_ == kEmpty) StartThreads(params);
  *slot = {.device = std::move(device), .state = kToConnect, .last_packet_time = platform::TickCount()};
  UpdateAggregate();
  progress_.Set();
  return unit.index;
}

void Tkyrgps_object::Stop() {
  WriteLock lock(units_lock_);
  if (aggregate_ == kEmpty) return;
  ending_ = true;
  for (Slot& slot : slots_) {
    if (slot.state != kEmpty && slot.state != kDisconnecting) slot.state = kToDisconnect;
  }
  UpdateAggregate();
  progress_.Set();
}

void Tkyrgps_object::SendCommand(uint8_t unit, int32_t code, const std::string& parameter) {
  const Device device = CopyOfSlot(unit).device;
  if (!device || !device->IsOpen()) return;
  if (code != kResetDgpsCommand) return device->ExecuteCommand(code, parameter);
  WriteLock lock(units_lock_);
  // The unit may have been replaced since the copy, so the devices are compared. The index is in
  // range, as CopyOfSlot gives no device for 16 or more.
  slots_[unit].pending_reset = slots_[unit].device == device;
}

TKYRGPS_UNIT_STATE Tkyrgps_object::GetAggregateState() const {
  ReadLock lock(units_lock_);
  return aggregate_;
}

TKYRGPS_UNIT_STATE Tkyrgps_object::GetUnitState(uint8_t unit) const {
  if (unit >= kMaxUnits) throw EKYRGPS_UNITS_Index_Error(std::to_string(unit));
  return CopyOfSlot(unit).state;
}

std::string Tkyrgps_object::GetPacketLogText(const Packet& packet) const {
  const Device device = CopyOfSlot(packet.unit.index).device;
  return device ? device->CopyPacketForLog(packet) : std::string();
}

Tkyrgps_object::Slot Tkyrgps_object::CopyOfSlot(uint8_t unit) const {
  ReadLock lock(units_lock_);
  return unit < kMaxUnits ? slots_[unit] : Slot{};
}

void Tkyrgps_object::StartThreads(const TKYRGPS_PARAMS& params) {
  if (!packet_thread_) {
    end_packets_.Reset();
    packet_thread_.emplace([this, params] { RunPacketThread(params); });
  }
  // The device thread has yet to look for more units, and carries on with these.
  if (ending_) return;
  device_thread_.reset();  // Becoming idle was its last act, so this does not wait.
  device_thread_.emplace([this] { RunDeviceThread(); });
}

// Without units the engine is still disconnecting, until its threads end.
void Tkyrgps_object::UpdateAggregate() {
  const auto any_in = [this](State state) { return std::ranges::count(slots_, state, &Slot::state) > 0; };
  const bool connecting = any_in(kToConnect) || any_in(kConnecting);
  // One connected unit outweighs the rest: with one kConnected and one kToConnect, the engine is
  // kConnected.
  const State state = any_in(kConnected) ? kConnected : connecting ? kConnecting : kDisconnecting;
  if (std::exchange(aggregate_, state) != state) reports_.push_back({{}, state});
}

void Tkyrgps_object::Enter(Slot& slot, State state) {
  slot.state = state;
  slot.state_time = platform::TickCount();
  UpdateAggregate();
  // UpdateAggregate has already run, so a change of the whole engine is reported before that of
  // the unit causing it. kToDisconnect is an inner step and goes unreported.
  if (state != kToDisconnect) reports_.push_back({slot.device->Unit(), state});
}

bool Tkyrgps_object::StepUnit(Slot& slot) {
  const State before = slot.state;
  const Device& device = slot.device;
  // The connect timeout also bounds disconnecting, counted anew from the start of that state. An
  // empty slot has no device to ask.
  const bool time_is_up = device && HasPassed(device->Params().connect_timeout_s * 1000U, slot.state_time);
  switch (slot.state) {
    case kEmpty:
      break;
    case kToConnect:
      Enter(slot, kConnecting);
      device->StartWorker();
      break;
    case kConnecting:
      if (device->ErrorFlags() == 0 && device->IsOpen()) {
        Enter(slot, kConnected);
      } else if (device->ErrorFlags() != 0 || time_is_up) {
        Enter(slot, kToDisconnect);
      }
      break;
    case kConnected:
      if (device->ErrorFlags() == 0) break;
      // The worker is ending by itself, and the unit reports nothing until it is gone.
      slot.state = kDisconnecting;
      slot.state_time = platform::TickCount();
      break;
    case kToDisconnect:
      Enter(slot, kDisconnecting);
      device->RequestStop();
      break;
    case kDisconnecting:
      // The slot stays occupied until DeliverReports meets this report and retires the unit,
      // because ending the worker may wait and must not do so under the lock.
      if (device->HasFinished() || time_is_up) reports_.push_back({device->Unit(), kEmpty});
      break;
  }
  return slot.state != before;
}

void Tkyrgps_object::RunDeviceThread() {
  for (;;) {
    RunSession();
    // A unit started since the end was reported makes the next session.
    WriteLock lock(units_lock_);
    ending_ = false;
    if (aggregate_ == kEmpty) return;
  }
}

void Tkyrgps_object::RunSession() {
  for (bool has_units = true; has_units;) {
    // Reset comes before the look at the slots, so a Set during the pass survives and ends the
    // wait below at once.
    progress_.Reset();
    bool worked = false;
    IgnoreErrors([&] {
      worked = StepUnits();
      DeliverReports();
    });
    {
      WriteLock lock(units_lock_);
      has_units = std::ranges::count(slots_, kEmpty, &Slot::state) < kMaxUnits;
      // Set under the same lock as the count, so that no unit can slip in between the two.
      if (!has_units) ending_ = true;
    }
    if (has_units && !worked) progress_.WaitFor(kIdlePassMs);
  }

  DeliverReports();
  end_packets_.Set();
  // Joined without the lock, which the packet thread may need to finish its round.
  packet_thread_.reset();
  {
    // From here on a unit may be started again, on any thread. Its reports come after this one.
    WriteLock lock(units_lock_);
    aggregate_ = kEmpty;
  }
  if (on_state_) IgnoreErrors([this] { on_state_({}, kEmpty); });
}

bool Tkyrgps_object::StepUnits() {
  WriteLock lock(units_lock_);
  bool worked = false;
  for (Slot& slot : slots_) worked |= StepUnit(slot);
  return worked;
}

// What may wait or call out is done here, after the steps have let go of the lock.
void Tkyrgps_object::DeliverReports() {
  std::vector<Report> reports;
  {
    WriteLock lock(units_lock_);
    reports.swap(reports_);
  }
  for (const auto& [unit, state] : reports) {
    const bool of_unit = unit.index != kAllUnits;
    // Retired before the callback, so a listener that hears kEmpty finds the slot already cleared.
    if (of_unit && state == kEmpty) Retire(slots_[unit.index]);
    if (on_state_) IgnoreErrors([&, unit = unit, state = state] { on_state_(unit, state); });
    // Comes after the callback, so the listener has heard of the connection by then.
    if (of_unit && state == kConnected) slots_[unit.index].device->AllowReading();
  }
}

void Tkyrgps_object::Retire(Slot& slot) {
  const Device device = slot.device;
  device->KillWorker();
  // Leftover packets go before the slot is freed, or the next unit with this index would get them.
  queue_.Clear(device->Unit().index);
  WriteLock lock(units_lock_);
  slot = {};
  UpdateAggregate();
  progress_.Set();
}

void Tkyrgps_object::RunPacketThread(const TKYRGPS_PARAMS& params) {
  do {
    while (const std::optional<Packet> packet = ending_ ? std::nullopt : queue_.Get()) {
      IgnoreErrors([&] { HandlePacket(*packet, params); });
    }
    // The queue is drained first, so packets that arrived during the wait count before silence is
    // judged.
    for (Slot& slot : slots_) IgnoreErrors([&] { Supervise(slot); });
  } while (!end_packets_.WaitFor(params.read_interval_ms));
}

void Tkyrgps_object::HandlePacket(const Packet& packet, const TKYRGPS_PARAMS& params) {
  Device parser;
  {
    WriteLock lock(units_lock_);
    Slot& slot = slots_[packet.unit.index];
    slot.last_packet_time = platform::TickCount();
    // This reference keeps the device alive after the lock is released, even if the unit is
    // retired meanwhile.
    if ((slot.state == kConnecting || slot.state == kConnected) && slot.device->IsOpen()) parser = slot.device;
  }
  if (params.on_raw_packet) IgnoreErrors([&] { params.on_raw_packet(packet); });
  if (parser) parser->ParsePacket(packet);
}

void Tkyrgps_object::Supervise(Slot& slot) {
  Device device;
  bool silent = false;
  {
    WriteLock lock(units_lock_);
    if (slot.state != kConnected || !slot.device->Unit().IsLive()) return;
    silent = HasPassed(slot.device->Params().NoDataTimeoutMs(), slot.last_packet_time);
    if (!silent && !std::exchange(slot.pending_reset, false)) return;
    device = slot.device;
  }
  if (!silent) return device->ExecuteCommand(kResetDgpsCommand, {});

  if (on_timeout_) IgnoreErrors([&] { on_timeout_(device->Unit()); });
  WriteLock lock(units_lock_);
  // The callback ran without the lock, so the unit may have been stopped or replaced; only the
  // same, still connected one is dropped.
  if (slot.device == device && slot.state == kConnected) slot.state = kToDisconnect;
  progress_.Set();
}

}  // namespace zav
