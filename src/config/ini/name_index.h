// Finds items by a name of theirs, ignoring case. One flat table, since a selection file has a key for each of its
// coordinates, and a node for each would cost more than reading it.
#pragma once

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/text.h"

namespace zav {

// The items are not owned, and must neither move nor change their names.
template <class Item, std::string Item::*kName>
class NameIndex {
 public:
  Item* Find(std::string_view name) const { return slots_.empty() ? nullptr : slots_[Probe(Hash(name), name)].item; }

  // Of two items with one name the first stays: false for the later one.
  bool Add(Item& item) {
    if (2 * count_ >= slots_.size()) Grow();
    return Insert({Hash(item.*kName), &item});
  }

  // In place of what was indexed; answers the items that an earlier one of their name kept out. Many items go into
  // the table in the order of their slots, so that a table larger than the processor's caches is written in one sweep
  // rather than at random.
  template <class Items>
  std::vector<Item*> Assign(Items& items) {
    std::vector<Slot> entries;
    for (Item& item : items) entries.push_back({Hash(item.*kName), &item});
    slots_.assign(std::bit_ceil(std::max<size_t>(16, 2 * entries.size())), {});
    count_ = 0;
    if (entries.size() >= kSortedFrom) SortBySlot(entries);
    std::vector<Item*> left_out;
    for (const Slot& entry : entries) {
      if (!Insert(entry)) left_out.push_back(entry.item);
    }
    return left_out;
  }

 private:
  struct Slot {
    size_t hash = 0;
    Item* item = nullptr;
  };

  // Below this the table fits in the caches anyway.
  static constexpr size_t kSortedFrom = 4096;
  static constexpr int kDigitBits = 11;

  bool Insert(const Slot& entry) {
    Slot& slot = slots_[Probe(entry.hash, entry.item->*kName)];
    if (slot.item) return false;
    slot = entry;
    ++count_;
    return true;
  }

  // A radix sort on the bits of the slot, stable so that the first of two equal names still comes first.
  void SortBySlot(std::vector<Slot>& entries) const {
    constexpr size_t kDigits = size_t{1} << kDigitBits;
    const size_t mask = slots_.size() - 1;
    std::vector<Slot> sorted(entries.size());
    for (size_t shift = 0; shift < static_cast<size_t>(std::bit_width(mask)); shift += kDigitBits) {
      const auto digit = [&](const Slot& entry) { return ((entry.hash & mask) >> shift) & (kDigits - 1); };
      std::vector<size_t> starts(kDigits + 1);
      for (const Slot& entry : entries) ++starts[digit(entry) + 1];
      for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
      for (const Slot& entry : entries) sorted[starts[digit(entry)]++] = entry;
      entries.swap(sorted);
    }
  }

  static size_t Hash(std::string_view name) { return std::hash<std::string>()(UpperCase(name)); }

  // The slot that holds the name, or the free one where it would go.
  size_t Probe(size_t hash, std::string_view name) const {
    for (size_t step = hash;; ++step) {
      const size_t place = step & (slots_.size() - 1);
      const Slot& slot = slots_[place];
      if (!slot.item || (slot.hash == hash && SameText(slot.item->*kName, name))) return place;
    }
  }

  void Grow() {
    for (const Slot& slot : std::exchange(slots_, std::vector<Slot>(std::max<size_t>(16, 2 * slots_.size())))) {
      if (slot.item) slots_[Probe(slot.hash, slot.item->*kName)] = slot;
    }
  }

  std::vector<Slot> slots_;  // A power of two of them, at most half taken.
  size_t count_ = 0;
};

}  // namespace zav
