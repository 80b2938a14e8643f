#include "config/providers/main_config_provider.h"

#include "config/ini/ini_provider.h"
#include "core/io/path.h"
#include "platform/resources.h"

namespace zav {
namespace {

std::string MainFileName(std::string_view base_folder, std::string_view executable_name) {
  const std::string name = ExtractFileName(executable_name);
  const size_t point = name.find('.');
  return IncludeTrailingPathDelimiter(base_folder) + name.substr(0, point == std::string::npos ? 0 : point) + ".ini";
}

}  // namespace

Ref<IBinaryData> TConfigDataProviderByResources::ReadBinary(std::string_view name) const {
  const auto bytes = platform::FindDataResource(ChangeFileExt(name, ""));
  return bytes ? TBinaryData::Create(*bytes) : nullptr;
}

TZAVMainConfigProvider::TZAVMainConfigProvider(std::string_view base_folder, std::string_view executable_name)
    : TConfigDataWriteProviderWithGlobal(
          MakeRef<TConfigDataWriteProviderByIniFile>(IniFile::Load(MainFileName(base_folder, executable_name))),
          "zav:\\",
          MakeRef<TConfigDataProviderVirtualWithSubItem>("Resource", MakeRef<TConfigDataProviderByResources>())) {}

}  // namespace zav
