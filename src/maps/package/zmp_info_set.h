// The map packages below the maps folder, by GUID. Immutable.
//
//   MakeRef<TZmpInfoSet>(services, *TZmpFileNamesIteratorFactory::CreateIterator(maps_folder));
#pragma once

#include <string>

#include "core/lists/sorted_set.h"
#include "maps/package/zmp_info.h"
#include "storage/naming/file_name_iterator.h"

namespace zav {

// Finds the files and folders named "*.zmp" down to six levels below the root. It does not look into packages, nor
// into folders whose names begin with a point.
struct TZmpFileNamesIteratorFactory {
  static Ref<IFileNameIterator> CreateIterator(const std::string& root, const std::string& folder = {});
};

class TZmpInfoSet final : public IInterface {
 public:
  // Reads every package that `names` yields. One that is broken, or repeats a GUID, is reported to the user in a
  // message box and left out; those of unknown cache types share one message.
  TZmpInfoSet(const ZmpServices& services, IFileNameIterator& names);

  // Nil when absent.
  Ref<IZmpInfo> GetZmpByGUID(const TGUID& guid) const { return packages_->GetByGUID(guid); }
  // In ascending order.
  TGUIDListEnum GetIterator() const { return packages_->GetGUIDEnum(); }

 private:
  void AddUnique(const Ref<IZmpInfo>& package, const std::string& path);

  const Ref<IGUIDInterfaceSet<IZmpInfo>> packages_ = MakeRef<TGUIDInterfaceSet<IZmpInfo>>();
};

using IZmpInfoSet = TZmpInfoSet;

}  // namespace zav
