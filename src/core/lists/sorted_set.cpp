#include "core/lists/sorted_set.h"

namespace zav {

size_t TGUIDListEnum::Next(std::span<TGUID> guids) {
  const size_t count = std::min(guids.size(), guids_.size() - index_);
  std::copy_n(begin(), count, guids.begin());
  index_ += count;
  return count;
}

bool TGUIDListEnum::Skip(size_t count) {
  const size_t left = guids_.size() - index_;
  index_ += std::min(count, left);
  return count <= left;
}

}  // namespace zav
