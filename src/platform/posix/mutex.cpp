#include "platform/mutex.h"

#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>

namespace zav::platform {
namespace {

template <class Native, size_t kSize>
Native* As(std::byte (&storage)[kSize]) {
  static_assert(sizeof(Native) <= kSize);
  return std::launder(reinterpret_cast<Native*>(storage));
}

}  // namespace

SharedMutex::SharedMutex() { new (storage_) std::shared_mutex; }
SharedMutex::~SharedMutex() { std::destroy_at(As<std::shared_mutex>(storage_)); }
void SharedMutex::LockShared() { As<std::shared_mutex>(storage_)->lock_shared(); }
void SharedMutex::UnlockShared() { As<std::shared_mutex>(storage_)->unlock_shared(); }
void SharedMutex::Lock() { As<std::shared_mutex>(storage_)->lock(); }
void SharedMutex::Unlock() { As<std::shared_mutex>(storage_)->unlock(); }

RecursiveMutex::RecursiveMutex(uint32_t) { new (storage_) std::recursive_mutex; }
RecursiveMutex::~RecursiveMutex() { std::destroy_at(As<std::recursive_mutex>(storage_)); }
void RecursiveMutex::Lock() { As<std::recursive_mutex>(storage_)->lock(); }
void RecursiveMutex::Unlock() { As<std::recursive_mutex>(storage_)->unlock(); }

}  // namespace zav::platform
