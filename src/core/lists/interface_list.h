// Counted lists of references, for a list that is itself shared. A private one is just a std::vector<Ref<T>>.
// Nil items are allowed. A bad index, count or capacity raises ESimpleInterfaceListError and changes nothing.
#pragma once

#include <vector>

#include "core/lists/list_rules.h"
#include "core/ref.h"
#include "core/synchronizer.h"

namespace zav {

// Has no lock: its owner guards it, or stops changing it before sharing it.
template <class T = IInterface>
class TSimpleInterfaceList : public virtual IInterface {
 public:
  explicit TSimpleInterfaceList(int capacity = 0) { SetCapacity(capacity); }

  static Ref<TSimpleInterfaceList> CreateWithItem(Ref<T> item) {
    auto list = MakeRef<TSimpleInterfaceList>();
    list->Add(std::move(item));
    return list;
  }

  int GetCount() const { return static_cast<int>(items_.size()); }
  int GetCapacity() const { return static_cast<int>(items_.capacity()); }
  const Ref<T>& GetItem(int index) const {
    Check(list_rules::kBadIndex, index, 0, GetCount() - 1);
    return items_[index];
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Returns the item's index.
  int Add(Ref<T> item) {
    MakeRoom();
    items_.push_back(std::move(item));
    return GetCount() - 1;
  }

  void Clear() { std::exchange(items_, {}); }

  void SetCapacity(int capacity) {
    Check(list_rules::kBadCapacity, capacity, GetCount(), kMaxCount);
    if (capacity < GetCapacity()) items_.shrink_to_fit();
    items_.reserve(capacity);
  }

  // New items are nil.
  void SetCount(int count) {
    Check(list_rules::kBadCount, count, 0, kMaxCount);
    items_.reserve(count);
    items_.resize(count);
  }

 protected:
  static constexpr int kMaxCount = 0x7FFFFFF;

  static void Check(const char* pattern, int value, int low, int high) {
    list_rules::Check<ESimpleInterfaceListError>(pattern, value, low, high);
  }
  void MakeRoom() {
    if (GetCount() == GetCapacity()) SetCapacity(list_rules::GrownCapacity(GetCapacity()));
  }

  std::vector<Ref<T>> items_;
};

template <class T = IInterface>
class TFullInterfaceList : public TSimpleInterfaceList<T> {
 public:
  using TSimpleInterfaceList<T>::TSimpleInterfaceList;

  // Without `keep_order` the last item fills the hole. The item is released once the list is consistent again.
  void Delete(int index, bool keep_order) {
    const Ref<T> removed = this->GetItem(index);
    if (keep_order) {
      items_.erase(items_.begin() + index);
    } else {
      std::swap(items_[index], items_.back());
      items_.pop_back();
    }
  }

  void Insert(int index, Ref<T> item) {
    this->Check(list_rules::kBadIndex, index, 0, this->GetCount());
    this->MakeRoom();
    items_.insert(items_.begin() + index, std::move(item));
  }

  void Replace(int index, Ref<T> item) {
    if (this->GetItem(index) != item) items_[index] = std::move(item);
  }

  // The highest index of the item, or -1.
  int IndexOf(const Ref<T>& item) const {
    int index = this->GetCount() - 1;
    while (index >= 0 && items_[index] != item) --index;
    return index;
  }

  // Does not keep the order. Returns the index that the item had, or -1.
  int Remove(const Ref<T>& item) {
    const int index = IndexOf(item);
    if (index >= 0) Delete(index, false);
    return index;
  }

 protected:
  using TSimpleInterfaceList<T>::items_;
};

// A list that is its own lock. The members declared here take it; around the inherited ones the caller does.
template <class T = IInterface>
class TLockInterfaceList : public TFullInterfaceList<T>, public IReadWriteSync {
 public:
  explicit TLockInterfaceList(bool force_critical_section = false) : lock_(MakeSyncSRWOrCS(force_critical_section)) {}

  bool IsAllocated() const {
    ReadLock lock(lock_);
    return this->GetCapacity() > 0;
  }

  Ref<TSimpleInterfaceList<T>> CopyToSimpleList() const {
    ReadLock lock(lock_);
    auto copy = MakeRef<TSimpleInterfaceList<T>>(this->GetCount());
    for (const Ref<T>& item : *this) copy->Add(item);
    return copy;
  }

  int LockedAdd(Ref<T> item) {
    WriteLock lock(lock_);
    return this->Add(std::move(item));
  }

  int LockedRemove(const Ref<T>& item) {
    WriteLock lock(lock_);
    return this->Remove(item);
  }

  // Calls `visit` with each item, holding the read lock for one call at a time. So a removal waits for at most one
  // call, and once it has returned no call with that item is running.
  template <class Visit>
  void LockedForEach(Visit&& visit) const {
    for (int index = 0;; ++index) {
      ReadLock lock(lock_);
      if (index >= this->GetCount()) return;
      visit(this->items_[index]);
    }
  }

  void BeginRead() override { lock_->BeginRead(); }
  void EndRead() override { lock_->EndRead(); }
  bool BeginWrite() override { return lock_->BeginWrite(); }
  void EndWrite() override { lock_->EndWrite(); }

 private:
  const Ref<IReadWriteSync> lock_;
};

template <class T = IInterface>
using ISimpleInterfaceList = TSimpleInterfaceList<T>;
template <class T = IInterface>
using IFullInterfaceList = TFullInterfaceList<T>;
template <class T = IInterface>
using ILockInterfaceList = TLockInterfaceList<T>;

}  // namespace zav
