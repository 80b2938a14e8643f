// The zooms that a map offers, counted from 1 as the user sees them. Immutable.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/ref.h"

namespace zav {

class TZoomList final : public IInterface {
 public:
  // `text` is like "1,3-5,24". An item that is no zoom and no rising range of zooms is ignored.
  explicit TZoomList(std::string_view text);

  bool GetIsValid() const { return mask_ != 0; }
  bool IsZoomInList(uint8_t zoom) const;
  // Bit z - 1 stands for zoom z.
  uint32_t GetMask() const { return mask_; }

 private:
  void ParseItem(std::string_view item);

  uint32_t mask_ = 0;
};

using IZoomList = TZoomList;

}  // namespace zav
