// What a storage said of a tile: enough to tell later, without its bytes, whether the tile may have changed since,
// whoever changed it. Something learnt from a tile's bytes can then be kept while the stamp holds, and looked at again
// only when it does not.
#pragma once

#include <string>

#include "storage/tile_info.h"

namespace zav {

// A look that reads no bytes and unpacks nothing, so that it costs a repaint little.
inline constexpr TTileInfoWants kStampWants = tiwLoadDate | tiwVersion;

// Of an answer from a storage whose tiles may change without their size or date, as one with no dates can: a number
// that differs whenever the tile may have changed since, and otherwise holds.
class ITileRevision {
 public:
  virtual uint64_t GetRevision() const = 0;

 protected:
  ~ITileRevision() = default;
};

struct TTileStamp {
  TTileInfoType type = TTileInfoType::kUnknown;
  uint32_t size = 0;
  TDateTime load_date = 0;
  std::string version;
  uint64_t revision = 0;  // 0 where the answer has none.

  // A nil answer, which a storage gives when it cannot read, has the type kUnknown.
  static TTileStamp Of(const ITileInfoBasic* info) {
    if (!info) return {};
    const auto* revised = dynamic_cast<const ITileRevision*>(info);
    return {info->GetInfoType(), info->GetSize(), info->GetLoadDate(),
            std::string(StoreStringOf(info->GetVersionInfo())), revised ? revised->GetRevision() : 0};
  }

  bool operator==(const TTileStamp&) const = default;
};

}  // namespace zav
