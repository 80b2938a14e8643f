// Items kept in the order of their IDs or GUIDs, at most one to a key. No lock: the owner guards the set, or stops
// changing it before sharing it.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "core/guid.h"
#include "core/lists/list_rules.h"
#include "core/ref.h"

namespace zav {

// `Item{}` stands for nil.
template <class Key, class Item>
class SortedSet : public virtual IInterface {
 public:
  struct Entry {
    Key key;
    Item item;
  };

  int GetCount() const { return static_cast<int>(entries_.size()); }
  Item GetItem(int index) const { return At(index).item; }
  bool IsExists(const Key& key) const { return Holds(Find(key), key); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // Keeps an item that is already under the key. Returns the item that is stored.
  Item Add(const Key& key, Item item) { return Store(key, std::move(item), false); }
  void Replace(const Key& key, Item item) { Store(key, std::move(item), true); }

  void Remove(const Key& key) {
    if (const auto place = Find(key); Holds(place, key)) entries_.erase(place);
  }
  void Clear() { std::exchange(entries_, {}); }
  // Drops the items from `count` on. It cannot add any, as they would have no keys.
  void SetCount(int count) {
    list_rules::Check(list_rules::kBadCount, count, 0, GetCount());
    entries_.erase(entries_.begin() + count, entries_.end());
  }

 protected:
  // `nil_error` is raised for a nil item; null allows them.
  explicit SortedSet(const char* nil_error) : nil_error_(nil_error) {}

  const Entry& At(int index) const {
    list_rules::CheckIndex(index, entries_.size());
    return entries_[index];
  }
  Item Get(const Key& key) const {
    const auto place = Find(key);
    return Holds(place, key) ? place->item : Item{};
  }

 private:
  using Place = typename std::vector<Entry>::const_iterator;

  Place Find(const Key& key) const { return std::ranges::lower_bound(entries_, key, {}, &Entry::key); }
  bool Holds(Place place, const Key& key) const { return place != entries_.end() && place->key == key; }

  Item Store(const Key& key, Item item, bool replace) {
    if (nil_error_ && !item) throw Exception(nil_error_);
    const auto place = Find(key);
    if (!Holds(place, key)) return entries_.insert(place, {key, std::move(item)})->item;
    if (replace) entries_[place - entries_.begin()].item = std::move(item);
    return place->item;
  }

  const char* const nil_error_;
  std::vector<Entry> entries_;
};

template <class T = IInterface>
class TIDInterfaceList : public SortedSet<int32_t, Ref<T>> {
 public:
  explicit TIDInterfaceList(bool allow_nil = false)
      : SortedSet<int32_t, Ref<T>>(allow_nil ? nullptr : "Interface is nil") {}

  int32_t GetID(int index) const { return this->At(index).key; }
  // Nil when absent.
  Ref<T> GetByID(int32_t id) const { return this->Get(id); }
};

// Walks the GUIDs that a set held when the enumerator was made. A copy goes on from the same place.
class TGUIDListEnum {
 public:
  explicit TGUIDListEnum(std::vector<TGUID> guids) : guids_(std::move(guids)) {}

  // Returns how many GUIDs were left to fill `guids` with.
  size_t Next(std::span<TGUID> guids);
  // Returns false when that passed the end.
  bool Skip(size_t count);
  void Reset() { index_ = 0; }
  auto begin() const { return guids_.begin() + static_cast<ptrdiff_t>(index_); }
  auto end() const { return guids_.end(); }

 private:
  std::vector<TGUID> guids_;
  size_t index_ = 0;
};

template <class Item>
class TGUIDSetBase : public SortedSet<TGUID, Item> {
 public:
  TGUID GetGUID(int index) const { return this->At(index).key; }
  // Nil when absent.
  Item GetByGUID(const TGUID& guid) const { return this->Get(guid); }

  TGUIDListEnum GetGUIDEnum() const {
    std::vector<TGUID> guids;
    for (const auto& entry : *this) guids.push_back(entry.key);
    return TGUIDListEnum(std::move(guids));
  }

 protected:
  using SortedSet<TGUID, Item>::SortedSet;
};

template <class T = IInterface>
class TGUIDInterfaceSet : public TGUIDSetBase<Ref<T>> {
 public:
  explicit TGUIDInterfaceSet(bool allow_nil = false) : TGUIDSetBase<Ref<T>>(allow_nil ? nullptr : "Interface is nil") {}
};

// Holds numbers or pointers that it does not own.
template <class Value = intptr_t>
class TGUIDObjectSet : public TGUIDSetBase<Value> {
 public:
  explicit TGUIDObjectSet(bool allow_nil = false) : TGUIDSetBase<Value>(allow_nil ? nullptr : "Object is nil") {}
};

template <class T = IInterface>
using IIDInterfaceList = TIDInterfaceList<T>;
template <class T = IInterface>
using IGUIDInterfaceSet = TGUIDInterfaceSet<T>;
template <class Value = intptr_t>
using IGUIDObjectSet = TGUIDObjectSet<Value>;

}  // namespace zav
