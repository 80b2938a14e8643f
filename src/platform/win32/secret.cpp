#include "platform/secret.h"

// clang-format off
#include <windows.h>
#include <wincrypt.h>
// clang-format on

#include <memory>

namespace zav::platform {
namespace {

template <class Function>
std::optional<std::string> Transform(Function function, std::string_view bytes) {
  DATA_BLOB input{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
  DATA_BLOB output{};
  if (!function(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) return std::nullopt;
  const std::unique_ptr<void, decltype(&LocalFree)> owner(output.pbData, LocalFree);
  return std::string(output.pbData, output.pbData + output.cbData);
}

}  // namespace

std::optional<std::string> ProtectSecret(std::string_view secret) { return Transform(CryptProtectData, secret); }

std::optional<std::string> UnprotectSecret(std::string_view sealed) { return Transform(CryptUnprotectData, sealed); }

}  // namespace zav::platform
