// Receivers that a test scripts. They stand in for the machine's devices, and its clock, for as long as they live.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "core/io/binary_data.h"
#include "core/io/path.h"
#include "gps/nmea/sentence.h"
#include "platform/devices.h"
#include "support/faulty_files.h"
#include "support/temp_folder.h"

namespace zav::test {

// Shared between the test and the engine's threads, and guarded by the mutex of FakeDevices, so
// tests go through With. It outlives its port: what was written adds up over several openings.
struct FakeReceiver {
  std::deque<std::string> reads;       // Each is the answer to one read; with none left, a read waits.
  std::deque<std::string> interrupts;  // The same for the USB interrupt pipe.
  bool unplugged = false;              // A read that would wait fails.
  bool refuses_set_up = false;
  bool open_hangs = false;      // An opening waits until this is cleared, or until it is cancelled...
  bool ignores_cancel = false;  // ...unless this is set.
  uint32_t usb_packet_size = 64;

  int openings = 0;  // Under way.

  std::vector<std::string> written;
  platform::SerialSetup set_up;
  bool is_open = false;
};

// One mutex and one condition variable serve all receivers. Whatever could end a wait, such as new
// data, an unplugging or a cancellation, notifies everyone, and each waiter checks its own
// condition again.
class FakeDevices : public platform::DeviceSystem {
 public:
  // What FindDevice answers; OpenPort turns it back into the receiver named "USB".
  static constexpr char kUsbPath[] = R"(\\?\usb#vid_091e&pid_0003)";

  // Read without the lock, so a test fills it before it starts a search.
  std::vector<platform::SerialPortEntry> serial_ports;
  std::atomic<TDateTime> clock_set_to{0};

  // Plugs in the receiver of that name if need be, and runs `use` on it under the lock.
  template <class Use>
  auto With(const std::string& name, Use use) {
    const std::lock_guard lock(mutex_);
    // Notifying before the change is enough, because a waiter cannot look again until the lock is
    // released. `use` must not call back into this class, as the mutex is not recursive. Its
    // result is returned by value, so Written copies its list under the lock.
    changed_.notify_all();
    return use(receivers_[name]);
  }

  void Send(const std::string& name, const std::string& bytes) {
    With(name, [&](FakeReceiver& receiver) { receiver.reads.push_back(bytes); });
  }
  std::vector<std::string> Written(const std::string& name) {
    return With(name, [](FakeReceiver& receiver) { return receiver.written; });
  }
  bool IsOpen(const std::string& name) {
    return With(name, [](FakeReceiver& receiver) { return receiver.is_open; });
  }
  void SetUnplugged(const std::string& name, bool unplugged) {
    With(name, [&](FakeReceiver& receiver) { receiver.unplugged = unplugged; });
  }

  std::unique_ptr<platform::DevicePort> Open(const std::string& path, platform::Status&) override {
    platform::OpenCancellation never;
    return OpenPort(path, never);
  }
  std::unique_ptr<platform::DevicePort> OpenCancellable(const std::string& path, platform::Status&,
                                                        platform::OpenCancellation& cancellation) override {
    // Wakes the openings that wait when they are cancelled. The callback takes the lock itself, so
    // it cannot slip in between a waiter's check and its sleep.
    const platform::OpenCancellation::Watch watch(cancellation, [this] {
      const std::lock_guard lock(mutex_);
      changed_.notify_all();
    });
    return OpenPort(path, cancellation);
  }
  std::vector<platform::SerialPortEntry> ListSerialPorts() override { return serial_ports; }
  std::string FindDevice(const std::string&) override {
    const std::lock_guard lock(mutex_);
    return receivers_.contains("USB") ? kUsbPath : "";
  }
  void SetSystemClock(TDateTime utc) override { clock_set_to = utc; }

 private:
  std::unique_ptr<platform::DevicePort> OpenPort(const std::string& path, platform::OpenCancellation& cancellation) {
    std::unique_lock lock(mutex_);
    // Drops the four characters of the prefix, so \\.\COM1 is looked up as COM1.
    const auto found = receivers_.find(path == kUsbPath ? "USB" : path.substr(4));
    // Looks up without inserting, or trying a port would plug it in.
    if (found == receivers_.end()) return nullptr;
    FakeReceiver& receiver = found->second;
    ++receiver.openings;
    const auto given_up = [&] { return cancellation.IsCancelled() && !receiver.ignores_cancel; };
    // The wait gives up the lock, so tests can change the receiver meanwhile. The reference stays
    // valid, as a map does not move its elements.
    changed_.wait(lock, [&] { return !receiver.open_hangs || given_up(); });
    --receiver.openings;
    // Being given up is checked first, so a cancelled opening never marks the port as open. A port
    // that is already open cannot be opened again.
    if (given_up() || std::exchange(receiver.is_open, true)) return nullptr;
    return std::make_unique<Port>(*this, receiver);
  }

  struct Port : platform::DevicePort {
    Port(FakeDevices& devices, FakeReceiver& receiver) : devices(devices), receiver(receiver) {}
    ~Port() override {
      const std::lock_guard lock(devices.mutex_);
      receiver.is_open = false;
    }

    bool SetUpSerial(const platform::SerialSetup& setup) override {
      const std::lock_guard lock(devices.mutex_);
      receiver.set_up = setup;
      return !receiver.refuses_set_up;
    }
    std::optional<size_t> Read(std::span<uint8_t> buffer) override { return Take(receiver.reads, buffer); }
    std::optional<size_t> Control(uint32_t code, std::span<uint8_t> answer) override {
      if (code == 0x222140) return Take(receiver.interrupts, answer);
      // Only the first of the four bytes is filled in, so a packet size has to stay below 256.
      answer[0] = static_cast<uint8_t>(code == 0x222144 ? receiver.usb_packet_size : 1);
      return 4;
    }
    bool Write(ByteSpan bytes) override {
      const std::lock_guard lock(devices.mutex_);
      // Each write is an entry of its own, even one without bytes.
      receiver.written.emplace_back(AsText(bytes));
      return true;
    }
    void Cancel() override {
      const std::lock_guard lock(devices.mutex_);
      // Never cleared: later reads of this port fail too, and only a new opening starts afresh.
      cancelled = true;
      devices.changed_.notify_all();
    }

    // What does not fit is left for the next read.
    std::optional<size_t> Take(std::deque<std::string>& pipe, std::span<uint8_t> buffer) {
      std::unique_lock lock(devices.mutex_);
      // A cancellation beats queued answers, but an unplugged receiver still hands out what is
      // queued before it fails.
      devices.changed_.wait(lock, [&] { return cancelled || receiver.unplugged || !pipe.empty(); });
      if (cancelled || pipe.empty()) return std::nullopt;
      const size_t count = pipe.front().copy(reinterpret_cast<char*>(buffer.data()), buffer.size());
      pipe.front().erase(0, count);
      // With a buffer of 8, an answer of 20 bytes comes as 8, 8 and 4. One of exactly 8 stays
      // behind as an empty entry, so the read after it returns 0.
      if (count < buffer.size()) pipe.pop_front();
      return count;
    }

    FakeDevices& devices;
    FakeReceiver& receiver;
    bool cancelled = false;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, FakeReceiver> receivers_;
  // Declared last, so the fake takes over only when its other members are ready, and steps down
  // before they go.
  platform::Replaceable<platform::DeviceSystem> in_charge_{*this};
};

// Makes a temporary folder the place where bare file names are looked up.
class WorkingFolder : public FaultyFiles {
 public:
  TempFolder folder;

  std::unique_ptr<platform::File> Open(const std::string& path, platform::OpenMode mode,
                                       platform::Status& status) override {
    // The engine opens its command files by bare name, so they come from the temporary folder; a
    // path with a folder is left alone.
    return FaultyFiles::Open(ExtractFilePath(path).empty() ? folder.Path(path) : path, mode, status);
  }
};

// A list that callbacks add to.
template <class T>
class Heard {
 public:
  void Add(T item) {
    const std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
  }
  std::vector<T> All() const {
    const std::lock_guard lock(mutex_);
    // A copy made under the lock, so the caller can go through it while callbacks keep adding.
    return items_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<T> items_;
};

// The sentences are joined, so passed to one Send they arrive as the answer to a single read if
// the buffer is large enough.
inline std::string Sentences(std::initializer_list<std::string> bodies) {
  std::string text;
  for (const std::string& body : bodies) text += BuildSentence(body);
  return text;
}

}  // namespace zav::test
