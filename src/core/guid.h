// GUIDs as values.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zav {

// Ordered field by field, as the text forms are, and not by the bytes in memory.
struct TGUID {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  std::array<uint8_t, 8> D4{};

  auto operator<=>(const TGUID&) const = default;
};

// -1, 0 or 1.
int CompareGUID(const TGUID& a, const TGUID& b);

// The registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Reading accepts either letter case.
std::string GUIDToString(const TGUID& guid);
std::optional<TGUID> TryStringToGUID(std::string_view text);
// Raises EConvertError.
TGUID StringToGUID(std::string_view text);

}  // namespace zav
