// What a storage said of a tile: enough to tell later, from its size and date alone, whether the tile may have changed
// since, whoever changed it. Something learnt from a tile's bytes can then be kept while the stamp holds, and looked at
// again only when it does not.
#pragma once

#include <string>

#include "storage/tile_info.h"

namespace zav {

// A look that reads no bytes and unpacks nothing, so that it costs a repaint little.
inline constexpr TTileInfoWants kStampWants = tiwLoadDate | tiwVersion;

struct TTileStamp {
  TTileInfoType type = TTileInfoType::kUnknown;
  uint32_t size = 0;
  TDateTime load_date = 0;
  std::string version;

  // A nil answer, which a storage gives when it cannot read, has the type kUnknown.
  static TTileStamp Of(const ITileInfoBasic* info) {
    if (!info) return {};
    return {info->GetInfoType(), info->GetSize(), info->GetLoadDate(),
            std::string(StoreStringOf(info->GetVersionInfo()))};
  }

  bool operator==(const TTileStamp&) const = default;
};

}  // namespace zav
