#include "storage/berkeley/berkeley_refusals.h"

namespace zav {

std::string BerkeleyRefusals::PlaceOf(const std::string& file, std::string_view key) {
  return file + '\0' + std::string(key);
}

std::optional<std::string> BerkeleyRefusals::Find(const std::string& file, std::string_view key, ByteSpan bytes) const {
  if (!any_) return std::nullopt;
  ReadLock lock(lock_);
  const auto place = refusals_.find(PlaceOf(file, key));
  if (place == refusals_.end() || place->second.size != bytes.size() ||
      place->second.checksum != BerkeleyChecksum(bytes)) {
    return std::nullopt;
  }
  return place->second.why;
}

void BerkeleyRefusals::Remember(const std::string& file, std::string_view key, ByteSpan bytes, std::string why) {
  // A cache with more damage than this is read as if nothing were remembered, at no more cost than before.
  constexpr size_t kMostRemembered = 4096;
  WriteLock lock(lock_);
  if (refusals_.size() >= kMostRemembered) refusals_.clear();
  refusals_[PlaceOf(file, key)] = {bytes.size(), BerkeleyChecksum(bytes), std::move(why)};
  any_ = true;
}

}  // namespace zav
