// Notifiers, their listeners, and objects that announce their changes.
#pragma once

#include <functional>

#include "core/events/flags.h"
#include "core/events/listener_list.h"
#include "core/lists/interface_list.h"
#include "core/ref.h"

namespace zav {

class IListener : public virtual IInterface {
 public:
  // `message` is often nil. A listener that keeps it takes its own reference.
  virtual void Notification(IInterface* message) = 0;
};

class IListenerDisconnectable : public IListener {
 public:
  virtual void StopNotify() = 0;
};

// Safe from any thread, from inside a listener too. Once Remove has returned, the listener is called no more, and no
// call to it is running on another thread; Remove does not wait for a call on its own thread, which goes on, nor for
// one whose thread waits, in a removal, for a call that this thread makes, which goes on once that call has ended. A
// listener added twice is called twice.
class INotifier : public virtual IInterface {
 public:
  virtual void Add(const Ref<IListener>& listener) = 0;
  virtual void Remove(const Ref<IListener>& listener) = 0;
};

class INotifierInternal : public INotifier {
 public:
  // Allocates nothing. An exception from a listener reaches the caller, and the later listeners are not called. A
  // listener may let go of the notifier: it lives until Notify returns.
  virtual void Notify(IInterface* message) = 0;
};

class TNotifierBase final : public INotifierInternal {
 public:
  void Add(const Ref<IListener>& listener) override;
  void Remove(const Ref<IListener>& listener) override;
  void Notify(IInterface* message) override;

 private:
  TListenerList<IListener> listeners_;
};

class TNotifyNoMmgEventListener final : public IListener {
 public:
  explicit TNotifyNoMmgEventListener(std::function<void(IInterface*)> callback);
  explicit TNotifyNoMmgEventListener(const std::function<void()>& callback);

  void Notification(IInterface* message) override { callback_(message); }

 private:
  const std::function<void(IInterface*)> callback_;
};

// Ignores every notification that comes after StopNotify.
class TNotifyEventListener final : public IListenerDisconnectable {
 public:
  explicit TNotifyEventListener(std::function<void(IInterface*)> callback);

  void Notification(IInterface* message) override;
  void StopNotify() override { stopped_.SetFlag(); }

 private:
  const std::function<void(IInterface*)> callback_;
  TSimpleFlagWithInterlock stopped_;
};

class IChangeable : public virtual IInterface {
 public:
  virtual Ref<INotifier> GetBeforeChangeNotifier() const = 0;
  virtual Ref<INotifier> GetChangeNotifier() const = 0;
  virtual Ref<INotifier> GetAfterChangeNotifier() const = 0;
};

class TChangeableBase : public virtual IChangeable {
 public:
  TChangeableBase();

  Ref<INotifier> GetBeforeChangeNotifier() const override { return before_change_; }
  Ref<INotifier> GetChangeNotifier() const override { return change_; }
  Ref<INotifier> GetAfterChangeNotifier() const override { return after_change_; }

 protected:
  virtual void DoBeforeChangeNotify() { before_change_->Notify(nullptr); }
  virtual void DoChangeNotify() { change_->Notify(nullptr); }
  virtual void DoAfterChangeNotify() { after_change_->Notify(nullptr); }
  // All three in order; the last also when the second raises.
  virtual void DoChangeNotifyAll();

 private:
  const Ref<INotifierInternal> before_change_;
  const Ref<INotifierInternal> change_;
  const Ref<INotifierInternal> after_change_;
};

}  // namespace zav
