#include "platform/collation.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace zav::platform {

int CollateText(std::string_view a, std::string_view b) {
  const std::wstring wide_a = ToWide(a);
  const std::wstring wide_b = ToWide(b);
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wide_a.c_str(), static_cast<int>(wide_a.size()),
                        wide_b.c_str(), static_cast<int>(wide_b.size())) -
         CSTR_EQUAL;
}

}  // namespace zav::platform
