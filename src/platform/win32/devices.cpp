#include "platform/devices.h"

#include <windows.h>
// These need <windows.h> first.
#include <objbase.h>
#include <setupapi.h>

#include <algorithm>
#include <atomic>
#include <iterator>

#include "platform/win32/file_time.h"
#include "platform/win32/handle.h"
#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

Handle MakeEvent() { return Own(CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

// Every transfer is overlapped, since a plain one could neither be cancelled nor run beside another.
class WindowsPort final : public DevicePort {
 public:
  explicit WindowsPort(Handle device) : device_(std::move(device)) {}

  ~WindowsPort() override {
    if (is_serial_) PurgeComm(device_.get(), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
  }

  bool SetUpSerial(const SerialSetup& setup) override {
    constexpr DWORD kQueueSize = 4096;
    // With these a read returns as soon as any byte is there.
    COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, setup.read_timeout_ms, MAXDWORD, MAXDWORD};
    is_serial_ = SetupComm(device_.get(), kQueueSize, kQueueSize) && SetState(setup) &&
                 SetCommTimeouts(device_.get(), &timeouts);
    return is_serial_;
  }

  // Not every serial driver ends a read early as the time-outs ask, so none is asked for more than is there.
  std::optional<size_t> Read(std::span<uint8_t> buffer) override {
    if (!is_serial_ || buffer.size() < 2) return ReadOnce(buffer);
    const std::optional<size_t> first = ReadOnce(buffer.first(1));
    DWORD errors = 0;
    COMSTAT queues{};
    if (first != 1U || !ClearCommError(device_.get(), &errors, &queues) || queues.cbInQue == 0) return first;
    return 1 + ReadOnce(buffer.subspan(1, std::min<size_t>(queues.cbInQue, buffer.size() - 1))).value_or(0);
  }

  std::optional<size_t> Control(uint32_t code, std::span<uint8_t> answer) override {
    return Transfer([&](OVERLAPPED* io) {
      return DeviceIoControl(device_.get(), code, nullptr, 0, answer.data(), answer.size(), nullptr, io);
    });
  }

  bool Write(ByteSpan bytes) override {
    return bytes.size() ==
           Transfer([&](OVERLAPPED* io) { return WriteFile(device_.get(), bytes.data(), bytes.size(), nullptr, io); });
  }

  void Cancel() override { SetEvent(cancelled_.get()); }

 private:
  std::optional<size_t> ReadOnce(std::span<uint8_t> buffer) {
    return Transfer([&](OVERLAPPED* io) { return ReadFile(device_.get(), buffer.data(), buffer.size(), nullptr, io); });
  }

  bool SetState(const SerialSetup& setup) {
    DCB state{};
    state.DCBlength = sizeof state;
    if (!GetCommState(device_.get(), &state)) return false;
    const bool defined = !setup.definition.empty();
    if (defined && !BuildCommDCBW(ToWide(setup.definition).c_str(), &state)) return false;
    const DWORD speed = setup.baud_rate > 0 ? setup.baud_rate : state.BaudRate;
    // Some Bluetooth ports refuse any new state, so none is written without need.
    if (!defined && speed == state.BaudRate && !state.fAbortOnError) return true;
    state.BaudRate = speed;
    state.fAbortOnError = FALSE;
    return SetCommState(device_.get(), &state);
  }

  template <class Start>
  std::optional<size_t> Transfer(Start start) {
    const Handle done = MakeEvent();
    if (!done || WaitForSingleObject(cancelled_.get(), 0) != WAIT_TIMEOUT) return std::nullopt;
    OVERLAPPED io{};
    io.hEvent = done.get();
    if (!start(&io)) {
      if (GetLastError() != ERROR_IO_PENDING) return AfterFailure();
      const HANDLE events[] = {done.get(), cancelled_.get()};
      if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) CancelIoEx(device_.get(), &io);
    }
    DWORD count = 0;
    return GetOverlappedResult(device_.get(), &io, &count, TRUE) ? count : AfterFailure();
  }

  static std::optional<size_t> AfterFailure() {
    return GetLastError() == ERROR_TIMEOUT ? std::optional<size_t>(0) : std::nullopt;
  }

  const Handle device_;
  const Handle cancelled_ = MakeEvent();
  std::atomic<bool> is_serial_{false};
};

std::string FirstDevicePath(HDEVINFO devices, const GUID& interface_class) {
  SP_DEVICE_INTERFACE_DATA entry{};
  entry.cbSize = sizeof entry;
  if (!SetupDiEnumDeviceInterfaces(devices, nullptr, &interface_class, 0, &entry)) return {};
  DWORD size = 0;
  SetupDiGetDeviceInterfaceDetailW(devices, &entry, nullptr, 0, &size, nullptr);
  std::vector<SP_DEVICE_INTERFACE_DETAIL_DATA_W> detail(size / sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) + 1);
  detail[0].cbSize = sizeof detail[0];
  if (!SetupDiGetDeviceInterfaceDetailW(devices, &entry, detail.data(), size, nullptr, nullptr)) return {};
  return FromWide(static_cast<const wchar_t*>(detail[0].DevicePath));
}

class WindowsDevices final : public DeviceSystem {
 public:
  std::unique_ptr<DevicePort> Open(const std::string& path, Status& status) override {
    const std::wstring name = ToWide(path);
    Handle device = Own(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
    status = device ? Status{} : Status::Last();
    return device ? std::make_unique<WindowsPort>(std::move(device)) : nullptr;
  }

  // A Bluetooth port may keep CreateFile waiting for seconds; cancelling the thread's synchronous I/O ends that wait.
  // A cancellation that comes just before the wait begins is missed, so a caller that waits repeats it.
  std::unique_ptr<DevicePort> OpenCancellable(const std::string& path, Status& status,
                                              OpenCancellation& cancellation) override {
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, THREAD_TERMINATE, FALSE,
                         0)) {
      return DeviceSystem::OpenCancellable(path, status, cancellation);
    }
    const Handle thread = Own(self);
    std::unique_ptr<DevicePort> port;
    {
      const OpenCancellation::Watch watch(cancellation, [&thread] { CancelSynchronousIo(thread.get()); });
      if (!cancellation.IsCancelled()) port = Open(path, status);
    }
    if (!cancellation.IsCancelled()) return port;
    status = {Status::Kind::kOther, ERROR_OPERATION_ABORTED};
    return nullptr;
  }

  std::vector<SerialPortEntry> ListSerialPorts() override {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key) != 0) return {};
    const std::unique_ptr<HKEY__, decltype(&RegCloseKey)> closer(key, RegCloseKey);
    std::vector<SerialPortEntry> ports;
    for (DWORD index = 0;; ++index) {
      wchar_t driver[1024]{};
      wchar_t name[1024]{};
      DWORD driver_length = std::size(driver);
      DWORD name_size = sizeof name - sizeof name[0];
      const LSTATUS result = RegEnumValueW(key, index, driver, &driver_length, nullptr, nullptr,
                                           reinterpret_cast<BYTE*>(name), &name_size);
      if (result == ERROR_MORE_DATA) continue;  // Too long to be a port.
      if (result != ERROR_SUCCESS) return ports;
      ports.push_back({FromWide(driver), FromWide(name)});
    }
  }

  std::string FindDevice(const std::string& interface_class) override {
    GUID guid;
    if (FAILED(IIDFromString(ToWide(interface_class).c_str(), &guid))) return {};
    HDEVINFO devices = SetupDiGetClassDevsW(&guid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (devices == INVALID_HANDLE_VALUE) return {};
    const std::unique_ptr<void, decltype(&SetupDiDestroyDeviceInfoList)> closer(devices, SetupDiDestroyDeviceInfoList);
    return FirstDevicePath(devices, guid);
  }

  void SetSystemClock(TDateTime utc) override {
    const FILETIME stamp = ToFileTime(utc);
    SYSTEMTIME time;
    if (FileTimeToSystemTime(&stamp, &time)) SetSystemTime(&time);
  }
};

}  // namespace

DeviceSystem& DeviceSystem::System() {
  static WindowsDevices devices;
  return devices;
}

}  // namespace zav::platform
