#include "maps/package/zmp_info_set.h"

#include "config/languages/translation.h"
#include "config/providers/package_provider.h"
#include "core/io/files.h"
#include "core/text/format.h"
#include "platform/desktop.h"
#include "storage/cache_types.h"

namespace zav {
namespace {

Ref<IConfigDataProvider> OpenPackage(const IArchiveReadWriteFactory& archives, const std::string& path) {
  if (FileExists(path)) return MakeRef<TConfigDataProviderByArchive>(path, archives.CreateZipReaderByName(path));
  return MakeRef<TConfigDataProviderByFolder>(path);
}

Ref<IZmpInfo> ReadPackage(const ZmpServices& services, const std::string& name, const std::string& path, int number) {
  try {
    return MakeRef<TZmpInfo>(services, name, OpenPackage(*services.archives, path), number);
  } catch (const EZmpError& error) {
    throw Exception(Format(Translate("There is an error %1:s in map %0:s"), name, error.what()));
  }
}

}  // namespace

Ref<IFileNameIterator> TZmpFileNamesIteratorFactory::CreateIterator(const std::string& root,
                                                                    const std::string& folder) {
  constexpr int kMaxDepth = 6;
  return FolderWithSubfolders(FoldersByLevels(kMaxDepth, {"*.zmp", ".*"}),
                              EntriesByMasks({"*.zmp"}, /*files_only=*/false))(root, folder);
}

TZmpInfoSet::TZmpInfoSet(const ZmpServices& services, IFileNameIterator& names) {
  bool met_unknown_code = false;
  while (const std::optional<std::string> name = names.Next()) {
    const std::string path = names.GetRootFolderName() + *name;
    try {
      const Ref<IZmpInfo> package = ReadPackage(services, *name, path, packages_->GetCount());
      if (IsUnknownCacheTypeCode(package->GetStorageConfig()->CacheTypeCode)) {
        met_unknown_code = true;
      } else {
        AddUnique(package, path);
      }
    } catch (const std::exception& error) {
      platform::CurrentDesktop().ShowMessage(error.what(), "");
    }
  }
  if (met_unknown_code) {
    platform::CurrentDesktop().ShowMessage(Translate("At least one map has unknown cache type code"), "");
  }
}

void TZmpInfoSet::AddUnique(const Ref<IZmpInfo>& package, const std::string& path) {
  const Ref<IZmpInfo> stored = packages_->Add(package->GetGUID(), package);
  if (stored != package) {
    throw Exception(Format(Translate("Files %0:s and %1:s have the same GUID"), stored->GetFileName(), path));
  }
}

}  // namespace zav
