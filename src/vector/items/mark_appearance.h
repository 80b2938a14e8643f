// The colours and sizes with which a mark was drawn in the file that it came from.
#pragma once

#include <cstdint>

#include "core/ref.h"

namespace zav {

struct TColor32WithFlag {
  uint32_t Color = 0;  // aarrggbb
  bool IsSet = false;

  bool operator==(const TColor32WithFlag&) const = default;
};

// KML writes its colours as aabbggrr.
constexpr TColor32WithFlag Color32FromKmlColor(uint32_t color) {
  return {(color & 0xFF00FF00) | (color & 0xFF) << 16 | (color >> 16 & 0xFF), true};
}

// A size of 0 or less is not set.
struct TMarkAppearanceRecord {
  TColor32WithFlag TextColor;
  TColor32WithFlag LineColor;
  TColor32WithFlag FillColor;
  int32_t LineWidth = 0;
  int32_t FontSize = 0;
  int32_t MarkerSize = 0;

  bool operator==(const TMarkAppearanceRecord&) const = default;
};

constexpr bool MarkAppearanceHasValues(const TMarkAppearanceRecord& record) {
  return record.TextColor.IsSet || record.LineColor.IsSet || record.FillColor.IsSet || record.LineWidth > 0 ||
         record.FontSize > 0 || record.MarkerSize > 0;
}

constexpr void ClearMarkAppearance(TMarkAppearanceRecord& record) { record = {}; }

class TMarkAppearance final : public IInterface {
 public:
  explicit TMarkAppearance(const TMarkAppearanceRecord& record) : record_(record) {}

  const TMarkAppearanceRecord& GetAppearance() const { return record_; }

 private:
  const TMarkAppearanceRecord record_;
};

using IMarkAppearance = TMarkAppearance;

}  // namespace zav
