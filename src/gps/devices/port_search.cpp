/*
 * Finds receivers by opening the wanted ports at once, each on its own thread, and keeping those
 * on which a read brings bytes. Detect starts the probes, polls them about every 100 ms, moves the
 * answering ports out and abandons the rest. The probes stay listed until the next search or
 * destruction waits for their threads. Each probe's state is shared with its thread, so a thread
 * stuck in an open call can outlive the checker that started it.
 */
#include "gps/devices/port_search.h"

#include <algorithm>
#include <atomic>

#include "core/exception.h"
#include "core/synchronizer.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "gps/devices/late_thread.h"
#include "gps/devices/unit_info.h"

namespace zav {
namespace {

// The first match wins: a name holding both SERIAL and VCOM counts as serial.
uint32_t PortKind(std::string_view driver) {
  const std::string name = UpperCase(driver);
  if (name.find("BTHMODEM") != std::string::npos) return kBluetoothPort;
  if (name.find("SERIAL") != std::string::npos) return kSerialPort;
  return name.find("VCOM") != std::string::npos ? kVirtualPort : kOtherPort;
}

}  // namespace

std::vector<std::string> ListPorts(uint32_t kinds) {
  std::vector<std::string> names;
  for (const platform::SerialPortEntry& entry : platform::Devices().ListSerialPorts()) {
    const bool wanted = !entry.name.empty() && (kinds == 0 || (kinds & PortKind(entry.driver)));
    // A port listed twice is kept once, or Detect would start two probes on it.
    const auto same = [&](const std::string& name) { return SameText(name, entry.name); };
    if (wanted && std::ranges::none_of(names, same)) names.push_back(entry.name);
  }
  return names;
}

int ComPortNumber(std::string_view name) {
  // Without a digit the search gives npos, which is cut to the length; the name becomes empty and
  // the result -1.
  name.remove_prefix(std::min(name.find_first_of("0123456789"), name.size()));
  return static_cast<int16_t>(TryStrToInt(name.substr(0, name.find(' '))).value_or(-1));
}

// Listens on one port, and keeps it open only when something came. A probe that cannot be stopped in time is given up:
// its thread then owns what it works on.
class TCOMCheckerThread {
 public:
  TCOMCheckerThread(std::string name, uint32_t read_timeout_ms)
      : probe_(std::make_shared<Probe>(std::move(name))),
        thread_([probe = probe_, read_timeout_ms] { probe->Run(read_timeout_ms); }) {}
  ~TCOMCheckerThread() { Abandon(); }

  // Done means that the result is settled; the thread itself may still be on its way out.
  bool IsDone() const { return probe_->done; }
  bool HasEnded() const { return thread_.HasEnded(); }
  TCOMCheckerObject::Answer TakeAnswer() { return probe_->TakeAnswer(); }
  void Abandon() { probe_->Abandon(); }

 private:
  struct Probe {
    explicit Probe(std::string name) : name(std::move(name)) {}

    // The port is null unless the probe is done and had an answer.
    TCOMCheckerObject::Answer TakeAnswer() {
      // The port is moved out, so polling again gives null and no answer is counted twice.
      WriteLock held(guard);
      return {name, done ? std::move(port) : nullptr};
    }

    // The port is closed as soon as the thread lets go of it.
    void Abandon() {
      // Cancelled before the guard is taken, to end an open that is still under way.
      opening.Cancel();
      WriteLock held(guard);
      abandoned = true;
      // Before `done` the thread may be inside a read, so the port is only cancelled and Run
      // destroys it.
      if (done) port = nullptr;
      if (port) port->Cancel();
    }

    void Run(uint32_t read_timeout_ms) {
      bool answered = false;
      // An error must not skip the marking below, or Detect would poll until its time is up.
      IgnoreErrors([&] { answered = Open() && Listen(read_timeout_ms); });
      WriteLock held(guard);
      if (!answered || abandoned) port = nullptr;
      done = true;
    }

    bool Open() {
      platform::Status status;
      // Opened without the guard: holding it here would block TakeAnswer, and with it the search,
      // for as long as the open takes.
      auto opened = platform::Devices().OpenCancellable(std::string(kDevicePrefix) + name, status, opening);
      WriteLock held(guard);
      port = std::move(opened);
      return port && !abandoned;
    }

    bool Listen(uint32_t read_timeout_ms) {
      uint8_t buffer[512];
      return port->SetUpSerial({"", 0, std::min(read_timeout_ms, 10000U)}) && port->Read(buffer).value_or(0) > 0;
    }

    const std::string name;
    platform::OpenCancellation opening;
    const Ref<IReadWriteSync> guard = MakeSyncSRWOrCS();  // Of the next two.
    std::unique_ptr<platform::DevicePort> port;           // Only the thread changes it until it is done.
    bool abandoned = false;
    std::atomic<bool> done{false};
  };

  const std::shared_ptr<Probe> probe_;
  LateThread thread_;
};

TCOMCheckerObject::TCOMCheckerObject(platform::Event& stop) : stop_(stop) {}
TCOMCheckerObject::~TCOMCheckerObject() { ReleaseProbes(); }

// As a worker is waited for; a probe still opening after that is left to end by itself.
void TCOMCheckerObject::ReleaseProbes() {
  const auto abandon = [this] {
    for (const auto& probe : probes_) probe->Abandon();
  };
  AwaitEnd([this] { return std::ranges::all_of(probes_, &TCOMCheckerThread::HasEnded); }, abandon);
  // A thread that still runs holds its own reference to the probe.
  probes_.clear();
}

void TCOMCheckerObject::SetTimeouts(int seconds, bool exact) {
  // For 30 seconds, exact gives 29500 ms overall and 28500 ms per read, which Listen caps at
  // 10000; otherwise it is 14900 and 13900.
  overall_timeout_ms_ = std::max(0, exact ? seconds * 1000 - 500 : seconds * 500 - 100);
  read_timeout_ms_ = overall_timeout_ms_ <= 2000 ? 1000 : overall_timeout_ms_ - 1000;
}

std::vector<TCOMCheckerObject::Answer> TCOMCheckerObject::Detect(uint32_t kinds, bool only_first) {
  // Probes of an earlier search may still hold ports that the new ones must open.
  ReleaseProbes();
  const uint32_t start = platform::TickCount();
  for (std::string& name : ListPorts(kinds)) {
    probes_.push_back(std::make_unique<TCOMCheckerThread>(std::move(name), read_timeout_ms_));
  }

  std::vector<Answer> answers;
  const auto satisfied = [&] { return only_first && !answers.empty(); };
  bool waiting = false;
  do {
    // Asked before the answers are taken: a probe that finishes in between is then collected in
    // one more round.
    waiting = !std::ranges::all_of(probes_, &TCOMCheckerThread::IsDone);
    for (const auto& probe : probes_) {
      // With `only_first`, a second answer of the same round is dropped and its port destroyed.
      if (Answer answer = probe->TakeAnswer(); answer.port && !satisfied()) answers.push_back(std::move(answer));
    }
  } while (waiting && !satisfied() && platform::TickCount() - start <= overall_timeout_ms_ && !stop_.WaitFor(100));

  for (const auto& probe : probes_) probe->Abandon();
  return answers;
}

}  // namespace zav
