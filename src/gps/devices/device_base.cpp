/*
 * Runs the life of one device on its worker thread: open, initialise, wait for leave to read,
 * read, close. Other threads steer it through flags and events, and RequestStop wakes every wait
 * the worker may be in. Whatever goes out to the engine or the callbacks passes ToOwner, which
 * falls silent once KillWorker has given the worker up. An error flag or a stop request ends the
 * reading.
 */
#include "gps/devices/device_base.h"

#include <utility>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/text/text.h"

namespace zav {

// A replay calls these on the worker.
template <class Record>
std::function<void(Record&)> Tkyrgps_device_base::ForOwner(const RecordCallback<Record>& callback) const {
  // Keeps a reference to the callback, so it must be one of the device's own parameters and not a
  // temporary.
  return [this, &callback](Record& record) {
    if (callback) ToOwner([&] { callback(Unit(), record); });
  };
}

void Tkyrgps_device_base::StartWorker() {
  // The thread holds a reference of its own, so the device cannot vanish under a running worker.
  const auto start = [this] { worker_.emplace([self = Ref<Tkyrgps_device_base>(this)] { self->RunWorker(); }); };
  if (!IgnoreErrors(start)) Fail(kOpenFailed);
}

void Tkyrgps_device_base::RequestStop() {
  // Set before anything is cancelled: Fail then ignores the errors this causes, and MarkOpen
  // cancels a port that arrives later.
  stop_requested_ = true;
  stop_.Set();
  may_read_.Set();
  opening_.Cancel();
  if (const auto port = Port()) port->Cancel();
}

void Tkyrgps_device_base::KillWorker() {
  RequestStop();
  // The worker's own reference may be the last, and then it ends the device itself.
  if (!worker_ || worker_->IsCurrent()) return;
  if (AwaitEnd([this] { return worker_->HasEnded(); }, [this] { RequestStop(); })) {
    worker_.reset();
    return;
  }
  // Waits for a call to the owner that is under way; after this no further one starts.
  WriteLock lock(owner_lock_);
  abandoned_ = true;
}

void Tkyrgps_device_base::BeforeDestruction() noexcept {
  KillWorker();
  IInterface::BeforeDestruction();
}

void Tkyrgps_device_base::ExecuteCommand(int32_t code, const std::string&) {
  // Only a request: DispatchGarminPacket sets the clock from the next position packet. A unit that
  // is not live ignores it.
  if (code == kSetClockCommand && Unit().IsLive()) clock_requested_ = true;
}

void Tkyrgps_device_base::RunWorker() {
  bool connected = false;
  IgnoreErrors([&] {
    connected = Connect();
    if (connected) RunReadLoop([this] { return ReadDeviceData(); });
  });
  // Without a flag the engine would take the dead unit for a live one.
  if (error_flags_ == 0) Fail(connected ? kReadFailed : kOpenFailed);
  CloseDevice();
  // Set before the engine is woken, so that it finds HasFinished true when it looks.
  finished_ = true;
  ToOwner([this] { setup_.progress.Set(); });
}

bool Tkyrgps_device_base::Connect() {
  const std::string path = PrepareDevicePath();
  // PrepareDevicePath may already have opened the device through MarkOpen; it is not opened twice.
  if (MustEnd() || (!is_open_ && !Open(path))) return false;
  SetUnitInfo(unit_info::kDevicePath, path);
  if (!InitializeOpenedDevice() || !SendStartupCommands()) return false;
  ToOwner([this] { setup_.progress.Set(); });
  // A stop request also ends this wait, hence the second look at MustEnd before on_ready is
  // called.
  may_read_.Wait();
  if (Params().on_ready && !MustEnd()) ToOwner([this] { IgnoreErrors([this] { Params().on_ready(Unit()); }); });
  return true;
}

bool Tkyrgps_device_base::Open(const std::string& path) {
  if (path.empty()) {
    Fail(kNoDevicePath);
    return false;
  }
  platform::Status status;
  std::unique_ptr<platform::DevicePort> port = platform::Devices().OpenCancellable(path, status, opening_);
  open_status_ = status;
  if (port) MarkOpen(std::move(port));
  return is_open_;
}

void Tkyrgps_device_base::MarkOpen(std::unique_ptr<platform::DevicePort> port) {
  WriteLock lock(lock_);
  port_ = std::move(port);
  // The stop flag may have been set before there was a port to cancel. RequestStop sets it before
  // it looks for the port, so one of the two sides always cancels.
  if (port_ && stop_requested_) port_->Cancel();
  is_open_ = true;
}

// A write of another thread may still hold the port; cancelled, it lets go at once.
void Tkyrgps_device_base::CloseDevice() {
  is_open_ = false;
  const auto port = Port();
  if (port) port->Cancel();
  WriteLock lock(lock_);
  port_ = nullptr;
}

bool Tkyrgps_device_base::RunReadLoop(const std::function<bool()>& read) {
  while (!MustEnd()) {
    if (read()) return true;
    if (!MustEnd()) Pause(Params().read_interval_ms);
  }
  return false;
}

// Flags add up, and the first one already makes MustEnd true.
void Tkyrgps_device_base::Fail(uint32_t flag) {
  if (!stop_requested_) error_flags_ |= flag;
}

std::shared_ptr<platform::DevicePort> Tkyrgps_device_base::Port() const {
  ReadLock lock(lock_);
  return port_;
}

// Writes through its own shared copy without holding the lock, so another thread can fetch the
// port and cancel a write that hangs.
bool Tkyrgps_device_base::WriteToPort(std::string_view bytes) const {
  const auto port = Port();
  return port && port->Write(AsBytes(bytes));
}

void Tkyrgps_device_base::Enqueue(std::string bytes, std::unique_ptr<TKYRGPS_REPLAY_RECORD> replay) const {
  ToOwner([&] { setup_.queue.Put({Unit(), std::move(bytes), std::move(replay)}); });
}

// The lock is released before the callback runs, so the callback may use the device. Text equal to
// the stored one is not reported.
void Tkyrgps_device_base::SetUnitInfo(unit_info::Index index, const std::string& text) {
  {
    WriteLock lock(lock_);
    if (SameText(info_[index], text)) return;
    info_[index] = text;
  }
  if (setup_.on_info) ToOwner([&] { setup_.on_info(Unit(), index, text); });
}

// The handlers refer to this device without keeping it alive, so they must not outlive it.
NmeaHandlers Tkyrgps_device_base::RecordDispatch() const {
  NmeaHandlers handlers;
  handlers.rmc = ForOwner(Params().on_rmc);
  handlers.gga = ForOwner(Params().on_gga);
  handlers.gll = ForOwner(Params().on_gll);
  handlers.gsa = ForOwner(Params().on_gsa);
  handlers.gsv = ForOwner(Params().on_gsv);
  handlers.echo_sounder = ForOwner(Params().on_echo_sounder);
  return handlers;
}

void Tkyrgps_device_base::DispatchGarminPacket(std::string_view bytes) {
  const auto packet = TKYRGPS_GARMIN_PACKET::Parse(bytes);
  if (!packet) return;
  if (const auto position = packet->AsPosition()) {
    // The exchange uses the request up, so one command sets the clock once and not at every
    // position.
    if (clock_requested_.exchange(false)) platform::Devices().SetSystemClock(GarminTimeToValue(*position));
    ForOwner(Params().on_garmin_position)(*position);
  } else if (const auto satellites = packet->AsSatellites()) {
    ForOwner(Params().on_garmin_satellites)(*satellites);
  }
}

}  // namespace zav
