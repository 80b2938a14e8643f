#include "settings/global_cache_config.h"

#include <algorithm>
#include <array>

namespace zav {
namespace {

constexpr char kOwnSection[] = "VIEW";

}  // namespace

std::optional<uint8_t> TGlobalCacheConfig::OnlyDefaultable(uint8_t code) {
  constexpr std::array kCodes{1, 2, 3, 4, 6, 7, 9, 41, 61, 71, 72};
  return std::ranges::binary_search(kCodes, code) ? std::optional(code) : std::nullopt;
}

Ref<IPathConfig> TGlobalCacheConfig::AddRoot(const char* key, const char* default_path) {
  return AddItem(MakeRef<TPathConfig>(key, default_path, base_), UseSubItem("PATHtoCACHE"), kNoLinks);
}

void TGlobalCacheConfig::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  ReadItems(provider);
  if (const auto section = provider ? provider->GetSubItem(kOwnSection) : nullptr) DefCache.Read(*section);
}

void TGlobalCacheConfig::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  WriteItems(provider);
  if (const auto section = provider ? provider->GetOrCreateSubItem(kOwnSection) : nullptr) DefCache.Write(*section);
}

}  // namespace zav
