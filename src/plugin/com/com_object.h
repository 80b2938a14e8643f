// What every object that another module calls has in common.
#pragma once

#include <windows.h>
// After windows.h.
#include <wrl/client.h>

#include <atomic>

#include "platform/win32/floating_point.h"

namespace zav {

using Microsoft::WRL::ComPtr;
using platform::StandardFloatingPoint;

// While one of these lives, or the host has locked the server, the module refuses to be unloaded.
class ModuleLock {
 public:
  ModuleLock() { ++count_; }
  ~ModuleLock() { --count_; }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;

  // The host's locks, counted apart so that an unlock too many can only undo locks, never free a living object.
  static void LockServer(bool lock) {
    if (lock) {
      ++server_locks_;
      return;
    }
    for (int locks = server_locks_; locks > 0 && !server_locks_.compare_exchange_weak(locks, locks - 1);) {
    }
  }
  static bool IsHeld() { return count_ > 0 || server_locks_ > 0; }

 private:
  static inline std::atomic<int> count_{0};
  static inline std::atomic<int> server_locks_{0};
};

// Runs a call from outside: no exception leaves it.
template <class Body>
HRESULT CatchAll(HRESULT failure, Body&& body) noexcept {
  const StandardFloatingPoint floating_point;
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

// IUnknown for an object with one interface. Make it with MakeComObject.
template <class Interface, const IID& kId = Interface::kId>
class ComObject : public Interface {
 public:
  HRESULT __stdcall QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    *object = id == kId || id == IID_IUnknown ? static_cast<Interface*>(this) : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  ULONG __stdcall AddRef() override { return ++count_; }

  ULONG __stdcall Release() override {
    const ULONG left = --count_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  ModuleLock module_lock_;
  std::atomic<ULONG> count_{0};
};

template <class Object, class... Args>
ComPtr<Object> MakeComObject(Args&&... args) {
  return new Object(std::forward<Args>(args)...);
}

}  // namespace zav
