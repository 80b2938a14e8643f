// Timed work. A time notifier is fed with the tick count, and each of its listeners decides whether it is due.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/events/flags.h"
#include "core/events/listener_list.h"
#include "core/lists/interface_list.h"
#include "core/ref.h"
#include "platform/thread.h"

namespace zav {

class IListenerTime : public virtual IInterface {
 public:
  // Called by one thread at a time.
  virtual void CheckTime(uint32_t now) = 0;
};

// Both members are safe from any thread.
class IListenerTimeWithUsedFlag : public IListenerTime {
 public:
  virtual void UpdateUseTime() = 0;
  // Counts as a use only when the listener is not yet waiting to run.
  virtual void ActivateAndUse() = 0;
};

// As INotifier, whose rule for removals it shares: safe from any thread and from inside a listener. Once Remove has
// returned, the listener is called no more, and no call to it is running on another thread, but one whose thread waits
// in a removal of its own for a call that this thread makes (see INotifier).
class INotifierTime : public virtual IInterface {
 public:
  virtual void Add(const Ref<IListenerTime>& listener) = 0;
  virtual void Remove(const Ref<IListenerTime>& listener) = 0;
  // Asks the thread that feeds the notifier for a pass soon, in place of the rest of its pause. Never waits; safe
  // from any thread. A notifier that is fed otherwise passes no sooner.
  virtual void RequestPass() = 0;
};

class INotifierTimeInternal : public INotifierTime {
 public:
  // An exception from one listener is dropped, so that it cannot starve the others. A listener may let go of the
  // notifier: it lives until Notify returns.
  virtual void Notify(uint32_t now) = 0;
  // The feeding thread's pause between passes: it ends early at a request, and returns true then.
  virtual bool WaitForRequest(uint32_t milliseconds) = 0;
};

class TNotifierTime final : public INotifierTimeInternal {
 public:
  void Add(const Ref<IListenerTime>& listener) override;
  void Remove(const Ref<IListenerTime>& listener) override;
  void RequestPass() override { requested_.Set(); }
  void Notify(uint32_t now) override;
  bool WaitForRequest(uint32_t milliseconds) override;

 private:
  TListenerList<IListenerTime> listeners_;
  platform::Event requested_;
};

// Runs its callback at the first check and then at most once an interval, which may be up to an hour.
class TListenerTimeCheck final : public IListenerTime {
 public:
  TListenerTimeCheck(uint32_t interval_ms, std::function<void()> callback);

  void CheckTime(uint32_t now) override;

 private:
  const uint32_t interval_;
  const std::function<void()> callback_;
  std::optional<uint32_t> last_run_;
};

// Runs its callback once, at the first check that is `ttl_ms` or more after the last check that saw a use. The
// callback may arm the listener again.
class TListenerTTLCheck final : public IListenerTimeWithUsedFlag {
 public:
  TListenerTTLCheck(uint32_t ttl_ms, std::function<void()> callback);

  void CheckTime(uint32_t now) override;
  void UpdateUseTime() override { used_.SetFlag(); }
  void ActivateAndUse() override;

 private:
  const uint32_t ttl_;
  const std::function<void()> callback_;
  TSimpleFlagWithInterlock used_;
  TSimpleFlagWithInterlock active_;
  std::optional<uint32_t> last_use_;
};

}  // namespace zav
