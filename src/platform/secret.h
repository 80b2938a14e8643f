// Protection of secrets that are stored in files. Only the same user of the same system can get them back; in the
// native build, only the same process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zav::platform {

// Both take and give raw bytes, and return nothing when they fail.
std::optional<std::string> ProtectSecret(std::string_view secret);
std::optional<std::string> UnprotectSecret(std::string_view sealed);

}  // namespace zav::platform
