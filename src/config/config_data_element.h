// Configuration elements: settings objects that guard their values, read and write them through providers, and
// announce changes. Safe from any thread.
//
// All changes made inside one write section, or while notification is stopped, give one notification. It is sent on
// the thread that ends the outermost section, after the lock is released.
#pragma once

#include <string>
#include <vector>

#include "config/config_data_provider.h"
#include "core/events/flags.h"
#include "core/events/notifier.h"
#include "core/events/subscription.h"
#include "core/exception.h"
#include "core/synchronizer.h"

namespace zav {

class IConfigDataElement : public virtual IChangeable {
 public:
  // The lock is re-entrant. UnlockWrite and StartNotify run listeners and pass on what those raise, so no destructor
  // may call them: use Change.
  virtual void LockRead() const = 0;
  virtual void UnlockRead() const = 0;
  virtual void LockWrite() = 0;
  virtual void UnlockWrite() = 0;
  virtual void StopNotify() = 0;
  virtual void StartNotify() = 0;
  // A nil provider reads or writes nothing.
  virtual void ReadConfig(const Ref<IConfigDataProvider>& provider) = 0;
  virtual void WriteConfig(const Ref<IConfigDataWriteProvider>& provider) = 0;

  // Runs `body` as one write section.
  template <class Body>
  void Change(Body&& body) {
    LockWrite();
    TryFinally(body, [this] { UnlockWrite(); });
  }
};

class [[nodiscard]] ConfigReadLock {
 public:
  explicit ConfigReadLock(const IConfigDataElement& element) : element_(element) { element_.LockRead(); }
  ~ConfigReadLock() { element_.UnlockRead(); }
  ConfigReadLock(const ConfigReadLock&) = delete;
  ConfigReadLock& operator=(const ConfigReadLock&) = delete;

 private:
  const IConfigDataElement& element_;
};

class SettingBase;

// Derive from this and declare the values as Setting members (config/setting.h). Changes made by a constructor are
// not announced.
class TConfigDataElementBase : public TChangeableBase, public virtual IConfigDataElement {
 public:
  void LockRead() const override { lock_->BeginRead(); }
  void UnlockRead() const override { lock_->EndRead(); }
  void LockWrite() override;
  void UnlockWrite() override;
  void StopNotify() override { stop_count_.Inc(); }
  void StartNotify() override;
  void ReadConfig(const Ref<IConfigDataProvider>& provider) final;
  void WriteConfig(const Ref<IConfigDataWriteProvider>& provider) final;

 protected:
  // Notification is stopped until construction has ended.
  TConfigDataElementBase() { stop_count_.Inc(); }

  void AfterConstruction() override;
  void BeforeDestruction() noexcept override;

  // Call it inside a write section, after storing a value that differs from the old one.
  void SetChanged() { changed_.SetFlag(); }

  // Run under the write lock and the read lock; the provider may be nil. By default they read and write the Setting
  // members in the order of their declaration.
  virtual void DoReadConfig(const Ref<IConfigDataProvider>& provider);
  virtual void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider);

 private:
  friend class SettingBase;

  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS(true);
  TCounterInterlock stop_count_;
  TSimpleFlagWithInterlock changed_;
  std::vector<SettingBase*> settings_;
};

// What an element knows of its Setting members (config/setting.h), which it reads and writes in the order of their
// declaration.
class SettingBase {
 public:
  SettingBase(const SettingBase&) = delete;
  SettingBase& operator=(const SettingBase&) = delete;

  virtual void Read(const IConfigDataProvider& provider) = 0;
  virtual void Write(IConfigDataWriteProvider& provider) const = 0;

 protected:
  explicit SettingBase(TConfigDataElementBase& owner) : owner_(owner) { owner.settings_.push_back(this); }
  ~SettingBase() = default;

  virtual void SetChanged() { owner_.SetChanged(); }

  TConfigDataElementBase& owner_;
};

// Binds a sub element to a part of its composite's provider.
class IConfigSaveLoadStrategy : public virtual IInterface {
 public:
  virtual void ReadConfig(const Ref<IConfigDataProvider>& provider, IConfigDataElement& element) const = 0;
  virtual void WriteConfig(const Ref<IConfigDataWriteProvider>& provider, IConfigDataElement& element) const = 0;
};

// A TConfigSaveLoadStrategyBasicUseProvider: the composite's own node.
Ref<IConfigSaveLoadStrategy> UseProvider();
// A TConfigSaveLoadStrategyBasicProviderSubItem: the sub node of that name.
Ref<IConfigSaveLoadStrategy> UseSubItem(std::string name);

// What a composite shares with one sub element.
struct SubItemLinks {
  bool lock_read = true;
  bool lock_write = true;
  bool stop_notify = true;
  bool listen_to_change = true;
};

inline constexpr SubItemLinks kNoLinks{false, false, false, false};

// An element made of others, visited in the order in which they were added and before its own settings. A change of a
// sub element becomes one change of the composite.
class TConfigDataElementComplexBase : public TConfigDataElementBase {
 public:
  void LockRead() const override;
  void UnlockRead() const override;
  void LockWrite() override;
  void UnlockWrite() override;
  void StopNotify() override;
  void StartNotify() override;

 protected:
  // For constructors and member initialisers; both return the item. With a nil strategy it is neither read nor written.
  template <class Element>
  Ref<Element> AddItem(Ref<Element> item, Ref<IConfigSaveLoadStrategy> strategy, SubItemLinks links) {
    Attach(item, std::move(strategy), links);
    return item;
  }
  template <class Element>
  Ref<Element> Add(Ref<Element> item, Ref<IConfigSaveLoadStrategy> strategy) {
    return AddItem(std::move(item), std::move(strategy), {});
  }

  void BeforeDestruction() noexcept override;
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;
  virtual void DoSubItemChange() {}
  // The sub elements without the composite's own settings.
  void ReadItems(const Ref<IConfigDataProvider>& provider);
  void WriteItems(const Ref<IConfigDataWriteProvider>& provider);

 private:
  struct TSubItemConfigInfo {
    Ref<IConfigDataElement> item;
    Ref<IConfigSaveLoadStrategy> strategy;
    SubItemLinks links;
    Subscription on_change;
  };

  void Attach(Ref<IConfigDataElement> item, Ref<IConfigSaveLoadStrategy> strategy, SubItemLinks links);
  void OnSubItemChange();
  void FinishItems(bool SubItemLinks::*link, void (IConfigDataElement::*step)());

  std::vector<TSubItemConfigInfo> items_;
};

// Adds an immutable snapshot of the values, rebuilt once for each announced change before its listeners run.
template <class Static, class Base>
class WithStatic : public Base {
 public:
  // Never waits for the element's own lock.
  Ref<Static> GetStatic() const {
    ReadLock lock(static_lock_);
    return static_;
  }

 protected:
  using Base::Base;

  virtual Ref<Static> CreateStatic() const = 0;

  void AfterConstruction() override {
    Base::AfterConstruction();
    static_ = CreateStatic();
  }

  void DoBeforeChangeNotify() override {
    Base::DoBeforeChangeNotify();
    RefreshStatic();
  }

  // Rebuilds the snapshot and announces nothing.
  void RefreshStatic() {
    this->Change([this] {
      Ref<Static> other = CreateStatic();
      WriteLock lock(static_lock_);
      std::swap(static_, other);
    });
  }

 private:
  const Ref<IReadWriteSync> static_lock_ = MakeSyncSRWOrCS();
  Ref<Static> static_;
};

template <class Static>
using TConfigDataElementWithStaticBase = WithStatic<Static, TConfigDataElementBase>;
template <class Static>
using TConfigDataElementComplexWithStaticBase = WithStatic<Static, TConfigDataElementComplexBase>;

// An element without keyed settings stores nothing, so these need no code of their own.
using TConfigDataElementBaseEmptySaveLoad = TConfigDataElementBase;
template <class Static>
using TConfigDataElementWithStaticBaseEmptySaveLoad = TConfigDataElementWithStaticBase<Static>;

}  // namespace zav
