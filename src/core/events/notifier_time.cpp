#include "core/events/notifier_time.h"

#include "core/exception.h"

namespace zav {
namespace {

constexpr uint32_t kLongestInterval = 3'600'000;

// Whether `span` has gone by since `start`, with the tick count wrapping at 2^32.
bool IsDue(uint32_t now, uint32_t start, uint32_t span) {
  const uint32_t due = start + span;
  if (due < start) return now < start && now >= due;
  const bool count_has_wrapped = now < 0x20000000 && due > 0x40000000;
  return now >= due || count_has_wrapped;
}

}  // namespace

void TNotifierTime::Add(const Ref<IListenerTime>& listener) {
  Assert(listener);
  listeners_.Add(listener);
}

void TNotifierTime::Remove(const Ref<IListenerTime>& listener) { listeners_.Remove(listener); }

// A request that comes after the wait has ended is served by the pass that follows it.
bool TNotifierTime::WaitForRequest(uint32_t milliseconds) {
  const bool requested = requested_.WaitFor(milliseconds);
  requested_.Reset();
  return requested;
}

void TNotifierTime::Notify(uint32_t now) {
  const Ref<TNotifierTime> alive(this);
  listeners_.ForEach([now](IListenerTime& listener) { IgnoreErrors([&] { listener.CheckTime(now); }); });
}

TListenerTimeCheck::TListenerTimeCheck(uint32_t interval_ms, std::function<void()> callback)
    : interval_(interval_ms), callback_(std::move(callback)) {
  Assert(callback_ && interval_ <= kLongestInterval);
}

// Both listeners note the run before the callback, so one that raises is not tried again on every pass.
void TListenerTimeCheck::CheckTime(uint32_t now) {
  if (last_run_ && !IsDue(now, *last_run_, interval_)) return;
  last_run_ = now;
  callback_();
}

TListenerTTLCheck::TListenerTTLCheck(uint32_t ttl_ms, std::function<void()> callback)
    : ttl_(ttl_ms), callback_(std::move(callback)) {
  Assert(callback_);
}

void TListenerTTLCheck::CheckTime(uint32_t now) {
  if (used_.CheckFlagAndReset()) {
    last_use_ = now;
  } else if (last_use_ && IsDue(now, *last_use_, ttl_)) {
    last_use_.reset();
    active_.CheckFlagAndReset();
    callback_();
  }
}

void TListenerTTLCheck::ActivateAndUse() {
  if (active_.CheckFlag()) return;
  active_.SetFlag();
  used_.SetFlag();
}

}  // namespace zav
