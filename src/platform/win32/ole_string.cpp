#include "platform/ole_string.h"

#include <windows.h>
// Needs <windows.h> first.
#include <oleauto.h>

#include <new>

#include "platform/win32/wide.h"

namespace zav::platform {

void FreeOleString::operator()(wchar_t* text) const { SysFreeString(text); }

OleString ToOleString(std::string_view text) {
  OleString result(SysAllocString(ToWide(text).c_str()));
  if (!result) throw std::bad_alloc();
  return result;
}

std::string FromOleString(const OleString& text) { return text ? FromWide(text.get()) : ""; }

}  // namespace zav::platform
