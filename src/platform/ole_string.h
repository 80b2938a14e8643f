// The length-prefixed wide strings that COM-style libraries exchange, and free on each other's behalf.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zav::platform {

struct FreeOleString {
  void operator()(wchar_t* text) const;
};

using OleString = std::unique_ptr<wchar_t, FreeOleString>;

OleString ToOleString(std::string_view text);
// Up to the first zero. Null gives the empty text.
std::string FromOleString(const OleString& text);

}  // namespace zav::platform
