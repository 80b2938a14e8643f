// Finds items by a name of theirs, ignoring case. One flat table, since a selection file has a key for each of its
// coordinates, and a node for each would cost more than reading it.
#pragma once

#include <algorithm>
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

  // Of two items with one name the first stays.
  void Add(Item& item) {
    if (2 * count_ >= slots_.size()) Grow();
    const size_t hash = Hash(item.*kName);
    Slot& slot = slots_[Probe(hash, item.*kName)];
    if (slot.item) return;
    slot = {hash, &item};
    ++count_;
  }

 private:
  struct Slot {
    size_t hash = 0;
    Item* item = nullptr;
  };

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
