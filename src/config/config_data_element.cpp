/*
 * Carries out locking, change notification and config transfer for single elements and for
 * composites. A write section raises the stop count, takes the lock and lets the body set the
 * changed flag; its end releases the lock, lowers the count and, at zero, announces once. A
 * composite passes these steps on to the sub elements linked for them, and turns their
 * announcements into a change of its own. Reading and writing run under the element's lock and
 * reach the sub elements through strategies, which choose the provider node, before the element's
 * own settings. Lock and stop calls must be paired, or the count never returns to zero.
 */
#include "config/config_data_element.h"

namespace zav {
namespace {

class TConfigSaveLoadStrategyBasicUseProvider final : public IConfigSaveLoadStrategy {
 public:
  void ReadConfig(const Ref<IConfigDataProvider>& provider, IConfigDataElement& element) const override {
    element.ReadConfig(provider);
  }
  void WriteConfig(const Ref<IConfigDataWriteProvider>& provider, IConfigDataElement& element) const override {
    element.WriteConfig(provider);
  }
};

// A missing node is treated differently in the two directions: reading passes on nil, so the
// element keeps its values, while writing creates the node.
class TConfigSaveLoadStrategyBasicProviderSubItem final : public IConfigSaveLoadStrategy {
 public:
  explicit TConfigSaveLoadStrategyBasicProviderSubItem(std::string name) : name_(std::move(name)) {}

  void ReadConfig(const Ref<IConfigDataProvider>& provider, IConfigDataElement& element) const override {
    element.ReadConfig(provider ? provider->GetSubItem(name_) : nullptr);
  }
  void WriteConfig(const Ref<IConfigDataWriteProvider>& provider, IConfigDataElement& element) const override {
    element.WriteConfig(provider ? provider->GetOrCreateSubItem(name_) : nullptr);
  }

 private:
  const std::string name_;
};

}  // namespace

Ref<IConfigSaveLoadStrategy> UseProvider() { return MakeRef<TConfigSaveLoadStrategyBasicUseProvider>(); }

Ref<IConfigSaveLoadStrategy> UseSubItem(std::string name) {
  return MakeRef<TConfigSaveLoadStrategyBasicProviderSubItem>(std::move(name));
}

// StopNotify is virtual, so for a composite this call also stops the linked sub elements. Nested
// sections just count: two of them take the count from 0 to 1, 2, 1 and 0.
void TConfigDataElementBase::LockWrite() {
  StopNotify();
  lock_->BeginWrite();
}

// The lock goes first, so that listeners run by StartNotify do not hold up other threads on it.
void TConfigDataElementBase::UnlockWrite() {
  lock_->EndWrite();
  StartNotify();
}

void TConfigDataElementBase::StartNotify() {
  // The flag is looked at only when the count reaches zero, so an inner section leaves it set for
  // the outer one. Testing and resetting it in one step keeps two threads from announcing the same
  // change.
  if (stop_count_.Dec() == 0 && changed_.CheckFlagAndReset()) DoChangeNotifyAll();
}

void TConfigDataElementBase::ReadConfig(const Ref<IConfigDataProvider>& provider) {
  // One write section around the whole read, so many changed settings give one announcement.
  Change([&] { DoReadConfig(provider); });
}

void TConfigDataElementBase::WriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  ConfigReadLock lock(*this);
  DoWriteConfig(provider);
}

void TConfigDataElementBase::AfterConstruction() {
  // Drops changes flagged by constructors, then undoes the constructor's Inc. Calling StartNotify
  // instead would announce them.
  changed_.CheckFlagAndReset();
  stop_count_.Dec();
}

// This Inc has no matching Dec, so sections that end during destruction no longer bring the count
// to zero.
void TConfigDataElementBase::BeforeDestruction() noexcept { stop_count_.Inc(); }

void TConfigDataElementBase::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  if (!provider) return;
  for (SettingBase* setting : settings_) setting->Read(*provider);
}

void TConfigDataElementBase::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  if (!provider) return;
  for (const SettingBase* setting : settings_) setting->Write(*provider);
}

// The subscription captures `this`, so BeforeDestruction has to reset it. `items_` is walked
// without a lock of its own, hence adding items belongs in construction.
void TConfigDataElementComplexBase::Attach(Ref<IConfigDataElement> item, Ref<IConfigSaveLoadStrategy> strategy,
                                           SubItemLinks links) {
  Assert(item);
  Subscription on_change;
  if (links.listen_to_change) on_change = Subscription(item->GetChangeNotifier(), [this] { OnSubItemChange(); });
  items_.push_back({std::move(item), std::move(strategy), links, std::move(on_change)});
}

// A shared sub element may change on another thread while the derived class's members are being destroyed.
void TConfigDataElementComplexBase::BeforeDestruction() noexcept {
  // The count is raised first, so a sub element's change that arrives before its subscription is
  // reset is not announced.
  TConfigDataElementBase::BeforeDestruction();
  for (TSubItemConfigInfo& info : items_) info.on_change.Reset();
}

// The qualified calls touch the composite's own count alone; the virtual ones would also stop and
// restart linked sub elements, among them the one now announcing. Inside an outer section the flag
// simply waits for its end.
void TConfigDataElementComplexBase::OnSubItemChange() {
  TConfigDataElementBase::StopNotify();
  TryFinally(
      [this] {
        DoSubItemChange();
        SetChanged();
      },
      [this] { TConfigDataElementBase::StartNotify(); });
}

// A listener that raises must not leave the later items locked or silenced, so every step runs.
void TConfigDataElementComplexBase::FinishItems(bool SubItemLinks::*link, void (IConfigDataElement::*step)()) {
  // Only the first error is kept and raised again once all items have been visited; later ones are
  // dropped.
  std::exception_ptr first_error;
  for (const TSubItemConfigInfo& info : items_) {
    try {
      if (info.links.*link) (*info.item.*step)();
    } catch (...) {
      if (!first_error) first_error = std::current_exception();
    }
  }
  if (first_error) std::rethrow_exception(first_error);
}

// Own lock first, then the items in the order of adding. LockWrite keeps the same order, so a
// reader and a writer entering one composite do not each wait for the other.
void TConfigDataElementComplexBase::LockRead() const {
  TConfigDataElementBase::LockRead();
  for (const TSubItemConfigInfo& info : items_) {
    if (info.links.lock_read) info.item->LockRead();
  }
}

void TConfigDataElementComplexBase::UnlockRead() const {
  for (const TSubItemConfigInfo& info : items_) {
    if (info.links.lock_read) info.item->UnlockRead();
  }
  TConfigDataElementBase::UnlockRead();
}

void TConfigDataElementComplexBase::LockWrite() {
  TConfigDataElementBase::LockWrite();
  for (const TSubItemConfigInfo& info : items_) {
    if (info.links.lock_write) info.item->LockWrite();
  }
}

// With the default links an item was stopped twice, by StopNotify and by its own LockWrite. Its
// UnlockWrite here lowers the count from 2 to 1 and stays silent; the StartNotify inside the base
// call brings it to 0, after the composite's lock is released.
void TConfigDataElementComplexBase::UnlockWrite() {
  TryFinally([this] { FinishItems(&SubItemLinks::lock_write, &IConfigDataElement::UnlockWrite); },
             [this] { TConfigDataElementBase::UnlockWrite(); });
}

void TConfigDataElementComplexBase::StopNotify() {
  TConfigDataElementBase::StopNotify();
  for (const TSubItemConfigInfo& info : items_) {
    if (info.links.stop_notify) info.item->StopNotify();
  }
}

// The items come first: their announcements reach OnSubItemChange while the composite's own count
// is still above zero, so they merge into the one that the base call sends.
void TConfigDataElementComplexBase::StartNotify() {
  TryFinally([this] { FinishItems(&SubItemLinks::stop_notify, &IConfigDataElement::StartNotify); },
             [this] { TConfigDataElementBase::StartNotify(); });
}

// ReadConfig opens a write section on the item itself, so this works for items that are not linked
// for locking too.
void TConfigDataElementComplexBase::ReadItems(const Ref<IConfigDataProvider>& provider) {
  for (const TSubItemConfigInfo& info : items_) {
    if (info.strategy) info.strategy->ReadConfig(provider, *info.item);
  }
}

void TConfigDataElementComplexBase::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  ReadItems(provider);
  TConfigDataElementBase::DoReadConfig(provider);
}

void TConfigDataElementComplexBase::WriteItems(const Ref<IConfigDataWriteProvider>& provider) {
  for (const TSubItemConfigInfo& info : items_) {
    if (info.strategy) info.strategy->WriteConfig(provider, *info.item);
  }
}

void TConfigDataElementComplexBase::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  WriteItems(provider);
  TConfigDataElementBase::DoWriteConfig(provider);
}

}  // namespace zav
