/*
 * Reads and writes the text form of a GUID. Parsing checks the text against a fixed shape and
 * gathers its 32 digits into two 64-bit halves, from which the fields are cut.
 */
#include "core/guid.h"

#include "core/exception.h"
#include "core/text/format.h"
#include "core/text/number_text.h"

namespace zav {

int CompareGUID(const TGUID& a, const TGUID& b) { return a < b ? -1 : a > b ? 1 : 0; }

std::string GUIDToString(const TGUID& guid) {
  const auto& d = guid.D4;
  return Format("{%.8x-%.4x-%.4x-%.2x%.2x-%.2x%.2x%.2x%.2x%.2x%.2x}", guid.D1, guid.D2, guid.D3, d[0], d[1], d[2], d[3],
                d[4], d[5], d[6], d[7]);
}

std::optional<TGUID> TryStringToGUID(std::string_view text) {
  constexpr std::string_view kShape = "{########-####-####-####-############}";
  if (text.size() != kShape.size()) return std::nullopt;

  uint64_t halves[2] = {};
  int digits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int digit = HexDigitValue(text[i]);
    // A `#` place needs a hex digit, another place exactly the character of the shape. Dashes and
    // braces then pass on to the next line, which skips them.
    if (kShape[i] == '#' ? digit < 0 : text[i] != kShape[i]) return std::nullopt;
    if (digit < 0) continue;
    uint64_t& half = halves[digits++ / 16];
    half = half << 4 | digit;
  }
  // With the digits 123456789ABCDEF0 in the first half, D1 is 0x12345678, D2 0x9ABC and D3 0xDEF0.
  TGUID guid{static_cast<uint32_t>(halves[0] >> 32), static_cast<uint16_t>(halves[0] >> 16),
             static_cast<uint16_t>(halves[0])};
  for (int i = 0; i < 8; ++i) guid.D4[i] = static_cast<uint8_t>(halves[1] >> (56 - 8 * i));
  return guid;
}

TGUID StringToGUID(std::string_view text) {
  if (const auto guid = TryStringToGUID(text)) return *guid;
  throw EConvertError(Format("'%s' is not a valid GUID value", text));
}

}  // namespace zav
