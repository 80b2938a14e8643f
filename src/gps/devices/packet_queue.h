// Carries packets from the devices' workers to the packet thread, first in, first out. Safe from any thread.
#pragma once

#include <deque>
#include <optional>

#include "core/synchronizer.h"
#include "gps/devices/params.h"

namespace zav {

class Tkyrgps_queue {
 public:
  void Put(Packet packet) {
    WriteLock lock(lock_);
    packets_.push_back(std::move(packet));
  }

  std::optional<Packet> Get() {
    WriteLock lock(lock_);
    if (packets_.empty()) return std::nullopt;
    Packet packet = std::move(packets_.front());
    packets_.pop_front();
    return packet;
  }

  // Drops what a unit has left, so that the next one in its slot does not get it.
  void Clear(uint8_t unit) {
    WriteLock lock(lock_);
    std::erase_if(packets_, [unit](const Packet& packet) { return packet.unit.index == unit; });
  }

 private:
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  std::deque<Packet> packets_;
};

}  // namespace zav
