// Records whose bytes were refused, so that bytes that stay as they were are not decoded again at every draw.
//
// What is kept of the bytes is their length and checksum, and nothing else decides: a save in their place, or another
// program's repair, changes them and is looked at again at the next read. Safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/io/binary_data.h"
#include "core/synchronizer.h"
#include "storage/berkeley/berkeley_records.h"

namespace zav {

// Bytes of a record that were refused and logged.
class EBerkeleyDBRefused : public EBerkeleyDBBadValue {
 public:
  using EBerkeleyDBBadValue::EBerkeleyDBBadValue;
};

// The same bytes as were refused before this read: reading them once more would only refuse them again.
class EBerkeleyDBRefusedBefore : public EBerkeleyDBRefused {
 public:
  using EBerkeleyDBRefused::EBerkeleyDBRefused;
};

class BerkeleyRefusals {
 public:
  // What was said of these very bytes under `key` in `file` when they were refused, if they were.
  std::optional<std::string> Find(const std::string& file, std::string_view key, ByteSpan bytes) const;
  void Remember(const std::string& file, std::string_view key, ByteSpan bytes, std::string why);

 private:
  struct Refusal {
    size_t size = 0;
    uint32_t checksum = 0;
    std::string why;
  };

  static std::string PlaceOf(const std::string& file, std::string_view key);

  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  std::atomic<bool> any_{false};  // Spares a read of a sound record the lock.
  std::map<std::string, Refusal> refusals_;
};

}  // namespace zav
