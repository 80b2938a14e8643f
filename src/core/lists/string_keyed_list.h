// References under text keys, compared ignoring case. No lock: the owner guards the list.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/lists/list_rules.h"
#include "core/ref.h"
#include "core/text/text.h"

namespace zav {

// Keeps the order in which the items were added, and allows a name twice.
template <class T = IInterface>
class TSimpleStringInterfacedList : public virtual IInterface {
 public:
  int GetCount() const { return static_cast<int>(entries_.size()); }
  const std::string& GetName(int index) const { return At(index).name; }
  const Ref<T>& GetItem(int index) const { return At(index).item; }

  // -1 when absent.
  virtual int IndexOf(std::string_view name) const {
    const auto place = std::ranges::find_if(entries_, [&](const Entry& entry) { return SameText(entry.name, name); });
    return place == entries_.end() ? -1 : static_cast<int>(place - entries_.begin());
  }

  virtual void Add(Ref<T> item, std::string name) { entries_.push_back({std::move(name), std::move(item)}); }
  void Clear() { std::exchange(entries_, {}); }

 protected:
  struct Entry {
    std::string name;
    Ref<T> item;
  };

  const Entry& At(int index) const {
    list_rules::CheckIndex(index, entries_.size());
    return entries_[index];
  }

  std::vector<Entry> entries_;
};

// Keeps the names in order, and ignores a name that it already holds.
template <class T = IInterface>
class TSortedStringInterfacedList : public TSimpleStringInterfacedList<T> {
 public:
  int IndexOf(std::string_view name) const override {
    const int index = LowerBound(name);
    return Holds(index, name) ? index : -1;
  }

  void Add(Ref<T> item, std::string name) override {
    const int index = LowerBound(name);
    if (!Holds(index, name)) entries_.insert(entries_.begin() + index, {std::move(name), std::move(item)});
  }

 protected:
  using typename TSimpleStringInterfacedList<T>::Entry;
  using TSimpleStringInterfacedList<T>::entries_;

  int LowerBound(std::string_view name) const {
    return static_cast<int>(std::ranges::lower_bound(entries_, name, TextLess{}, &Entry::name) - entries_.begin());
  }
  bool Holds(int index, std::string_view name) const {
    return index < this->GetCount() && SameText(entries_[index].name, name);
  }
};

// The store of a cache. What it evicts is the first key in order, not the one least used.
template <class T = IInterface>
class TKeyedStringInterfacedList : public TSortedStringInterfacedList<T> {
 public:
  int GetCapacity() const { return capacity_; }

  // Evicts until at most `capacity` items are left.
  void SetCapacity(int capacity) {
    list_rules::Check(list_rules::kBadCapacity, capacity, 0, INT32_MAX);
    capacity_ = capacity;
    if (this->GetCount() > capacity) entries_.erase(entries_.begin(), entries_.end() - capacity);
  }

  // With `evict`, a new key first makes room in a list that has reached its capacity and is not empty.
  void AddOrReplace(std::string key, Ref<T> item, bool evict) {
    if (const int index = this->IndexOf(key); index >= 0) {
      entries_[index].item = std::move(item);
      return;
    }
    if (evict && !entries_.empty() && this->GetCount() >= capacity_) entries_.erase(entries_.begin());
    this->Add(std::move(item), std::move(key));
  }

  // `with_prefix` also removes every key that starts with `key`.
  void Remove(std::string_view key, bool with_prefix) {
    const auto first = entries_.begin() + this->LowerBound(key);
    const auto last = std::find_if_not(first, entries_.end(), [&](const auto& entry) {
      return with_prefix ? StartsText(entry.name, key) : SameText(entry.name, key);
    });
    entries_.erase(first, last);
  }

  // Nil when the key is absent or its item is no `As`.
  template <class As = T>
  Ref<As> GetByKey(std::string_view key) const {
    const int index = this->IndexOf(key);
    return index < 0 ? nullptr : RefCast<As>(entries_[index].item);
  }

 private:
  using TSortedStringInterfacedList<T>::entries_;

  int capacity_ = 0;
};

template <class T = IInterface>
using IStringInterfacedList = TSimpleStringInterfacedList<T>;

}  // namespace zav
