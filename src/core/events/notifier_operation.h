// Notifiers of operations: numbered ones that can be cancelled, and ones that happen once. Safe from any thread.
#pragma once

#include <cstdint>

#include "core/events/flags.h"
#include "core/events/notifier.h"
#include "core/synchronizer.h"

namespace zav {

class INotifierOperation : public virtual IInterface {
 public:
  virtual int32_t GetCurrentOperation() const = 0;
  // An operation is cancelled as soon as the next one begins.
  virtual bool IsOperationCanceled(int32_t id) const = 0;
  virtual void AddListener(const Ref<IListener>& listener) = 0;
  virtual void RemoveListener(const Ref<IListener>& listener) = 0;
};

class TNotifierOperation final : public INotifierOperation {
 public:
  explicit TNotifierOperation(Ref<INotifierInternal> notifier = MakeRef<TNotifierBase>());

  int32_t GetCurrentOperation() const override { return current_.GetValue(); }
  bool IsOperationCanceled(int32_t id) const override { return !current_.CheckEqual(id); }
  void AddListener(const Ref<IListener>& listener) override { notifier_->Add(listener); }
  void RemoveListener(const Ref<IListener>& listener) override { notifier_->Remove(listener); }

  void NextOperation(IInterface* message = nullptr);

 private:
  const Ref<INotifierInternal> notifier_;
  TCounterInterlock current_;
};

// A listener added after the event is neither called nor kept, so test IsExecuted after adding one. Once the event has
// begun, Add does nothing; Remove does as with any notifier, from inside a listener too.
class INotifierOneOperation : public INotifier {
 public:
  virtual bool IsExecuted() const = 0;
  void AddListener(const Ref<IListener>& listener) { Add(listener); }
  void RemoveListener(const Ref<IListener>& listener) { Remove(listener); }
};

class TNotifierOneOperation final : public INotifierOneOperation {
 public:
  explicit TNotifierOneOperation(Ref<INotifierInternal> notifier = MakeRef<TNotifierBase>());

  bool IsExecuted() const override { return executed_.GetValue() != 0; }
  void Add(const Ref<IListener>& listener) override;
  void Remove(const Ref<IListener>& listener) override;

  // The first call notifies the listeners and lets go of them; later calls do nothing. A listener may let go of this
  // notifier.
  void ExecuteOperation(IInterface* message = nullptr);

 private:
  Ref<INotifierInternal> Inner() const;

  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  Ref<INotifierInternal> notifier_;
  TCounterInterlock executed_;
};

using INotifierOperationInternal = TNotifierOperation;
using INotifierOneOperationInternal = TNotifierOneOperation;

}  // namespace zav
