// The order in which people expect texts.
#pragma once

#include <string_view>

namespace zav::platform {

// Below, at or above 0 as `a` sorts before, with or after `b` in the user's locale, ignoring case. Hyphens and
// apostrophes count only between texts that are otherwise equal. The native build knows no locale, and otherwise
// compares upper-case code units.
int CollateText(std::string_view a, std::string_view b);

}  // namespace zav::platform
