// Natively such a string is a block from malloc: its length in bytes, then one wchar_t for each UTF-16 unit.
#include "platform/ole_string.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/encoding.h"

namespace zav::platform {

void FreeOleString::operator()(wchar_t* text) const { std::free(text - 1); }

OleString ToOleString(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  auto* block = static_cast<wchar_t*>(std::calloc(units.size() + 2, sizeof(wchar_t)));
  if (!block) throw std::bad_alloc();
  block[0] = static_cast<wchar_t>(units.size() * sizeof(wchar_t));
  std::ranges::copy(units, block + 1);
  return OleString(block + 1);
}

std::string FromOleString(const OleString& text) {
  const std::wstring_view units = text ? text.get() : L"";
  return Utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

}  // namespace zav::platform
