#include "platform/mutex.h"

#include <windows.h>

namespace zav::platform {
namespace {

static_assert(sizeof(SRWLOCK) <= sizeof(SharedMutex) && sizeof(CRITICAL_SECTION) <= sizeof(RecursiveMutex));

SRWLOCK* Slim(void* storage) { return static_cast<SRWLOCK*>(storage); }
CRITICAL_SECTION* Section(void* storage) { return static_cast<CRITICAL_SECTION*>(storage); }

}  // namespace

SharedMutex::SharedMutex() { InitializeSRWLock(Slim(storage_)); }
SharedMutex::~SharedMutex() {}  // A slim lock holds nothing.
void SharedMutex::LockShared() { AcquireSRWLockShared(Slim(storage_)); }
void SharedMutex::UnlockShared() { ReleaseSRWLockShared(Slim(storage_)); }
void SharedMutex::Lock() { AcquireSRWLockExclusive(Slim(storage_)); }
void SharedMutex::Unlock() { ReleaseSRWLockExclusive(Slim(storage_)); }

RecursiveMutex::RecursiveMutex(uint32_t spin_count) {
  InitializeCriticalSectionAndSpinCount(Section(storage_), spin_count);
}
RecursiveMutex::~RecursiveMutex() { DeleteCriticalSection(Section(storage_)); }
void RecursiveMutex::Lock() { EnterCriticalSection(Section(storage_)); }
void RecursiveMutex::Unlock() { LeaveCriticalSection(Section(storage_)); }

}  // namespace zav::platform
