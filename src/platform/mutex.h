// The system's two kinds of lock. Use them through core/synchronizer.h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zav::platform {

// Many readers or one writer. The holding thread must not take it again, in either mode.
class SharedMutex {
 public:
  SharedMutex();
  ~SharedMutex();
  SharedMutex(const SharedMutex&) = delete;
  SharedMutex& operator=(const SharedMutex&) = delete;

  void LockShared();
  void UnlockShared();
  void Lock();
  void Unlock();

 private:
  alignas(void*) std::byte storage_[8 * sizeof(void*)];
};

// One holder, who may take it again.
class RecursiveMutex {
 public:
  explicit RecursiveMutex(uint32_t spin_count);
  ~RecursiveMutex();
  RecursiveMutex(const RecursiveMutex&) = delete;
  RecursiveMutex& operator=(const RecursiveMutex&) = delete;

  void Lock();
  void Unlock();

 private:
  alignas(void*) std::byte storage_[8 * sizeof(void*)];
};

}  // namespace zav::platform
