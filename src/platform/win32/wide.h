// Text at the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace zav::platform {

std::wstring ToWide(std::string_view text);
std::string FromWide(std::wstring_view text);

}  // namespace zav::platform
