/*
 * Builds the set of terrain providers and guards it with a read-write lock. The constructor adds
 * the two cache providers first and then those of the ini file, all through Add, so a section that
 * repeats a GUID of an earlier one does not displace it.
 */
#include "terrain/terrain_provider_list.h"

#include "config/ini/ini_provider.h"
#include "core/exception.h"
#include "core/io/path.h"
#include "settings/terrain_config.h"
#include "terrain/terrain_provider_by_dll.h"
#include "terrain/terrain_provider_by_external.h"

namespace zav {

TTerrainProviderListSimple::TTerrainProviderListSimple(const Ref<IProjConverterFactory>& projections,
                                                       const Ref<IGlobalCacheConfig>& caches,
                                                       const Ref<IPathConfig>& terrain_path) {
  using Element = TTerrainProviderListElement;
  Add(MakeRef<Element>(kTerrainProviderGoogleEarth, "GoogleEarth",
                       MakeRef<TTerrainProviderByGoogleEarth>(caches->GECachePath)));
  Add(MakeRef<Element>(kTerrainProviderGeoCacher, "GeoCacher",
                       MakeRef<TTerrainProviderByGeoCacher>(caches->GCCachePath)));

  // An unreadable file, or a section that fails, costs its own providers and no more.
  const std::string folder = terrain_path->GetFullPath();
  Ref<TConfigDataProviderByIniFile> file;
  IgnoreErrors(
      [&] { file = MakeRef<TConfigDataProviderByIniFile>(IniFile::Load(CombinePath(folder, "ZAVTerrain.ini"))); });
  if (!file) return;
  const Ref<IStringListStatic> names = file->ReadSubItemsList();
  for (const std::string& name : *names) {
    // Returning from here skips this section only, and the loop goes on with the next.
    IgnoreErrors([&] {
      const Ref<IConfigDataProvider> section = file->GetSubItem(name);
      const auto guid = section ? TryStringToGUID(section->ReadString("GUID", "")) : std::nullopt;
      if (!guid) return;
      const std::string definition = section->ReadString("Proj", "");
      // Only whether a converter comes back matters here. A definition that yields none leaves the
      // grid treated as one in degrees.
      const bool is_projected = !definition.empty() && projections->GetByInitString(definition);
      // A section that is not enabled is still listed; its provider then reports itself as
      // unavailable.
      Add(MakeRef<Element>(*guid, section->ReadString("Caption", name),
                           MakeRef<TTerrainProviderByExternal>(folder, *section, is_projected)));
    });
  }
}

void TTerrainProviderListSimple::Add(const Ref<ITerrainProviderListElement>& element) {
  {
    WriteLock lock(lock_);
    elements_.Add(element->GetGUID(), element);
  }
  // Sent after the lock is released, so that a listener can call Get without waiting on this
  // thread's own write lock. It also goes out when the GUID was already taken.
  add_notifier_->Notify(nullptr);
}

TGUIDListEnum TTerrainProviderListSimple::GetGUIDEnum() const {
  ReadLock lock(lock_);
  return elements_.GetGUIDEnum();
}

Ref<ITerrainProviderListElement> TTerrainProviderListSimple::Get(const TGUID& guid) const {
  ReadLock lock(lock_);
  return elements_.GetByGUID(guid);
}

}  // namespace zav
