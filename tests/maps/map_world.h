// A maps folder and a cache in a temporary folder, with the real services that maps stand on.
#pragma once

#include <atomic>

#include "config/ini/ini_provider.h"
#include "content/content_type_manager_simple.h"
#include "core/text/format.h"
#include "maps/map_types_main_list.h"
#include "support/fake_desktop.h"
#include "support/temp_folder.h"

namespace zav::test {

inline Ref<IConfigDataProvider> Ini(const std::string& text) {
  return MakeRef<TConfigDataProviderByIniFile>(IniFile(text));
}

// The lines land in a section of their own, and the provider of that section is returned, as a
// package's section would be.
inline Ref<IConfigDataProvider> Section(const std::string& lines) { return Ini("[S]\n" + lines)->GetSubItem("S"); }

// The other fields stay zero: number 1 gives {00000001-0000-0000-0000-000000000000}. Numbers
// therefore sort as their GUIDs do.
inline TGUID MapGuid(uint32_t number) { return {number}; }

// Makes bitmaps from the heap, but raises std::bad_alloc for as many as a test asks, as a 32-bit process short of
// addresses does for a while.
class ShortOfMemoryBitmaps final : public IBitmap32StaticFactory {
 public:
  // Each raise uses up one of `failures`: with 1 set, the first call raises and the next one gets
  // its bitmap from the heap.
  Ref<WritableBitmap> BuildEmpty(TPoint size) override {
    if (failures > 0) {
      --failures;
      throw std::bad_alloc();
    }
    return heap_->BuildEmpty(size);
  }

  // Calls still to fail. Zero, the value at the start, lets calls through.
  std::atomic<int> failures = 0;

 private:
  const Ref<IBitmap32StaticFactory> heap_ = MakeRef<TBitmap32StaticFactorySimple>();
};

// Holds what a map needs to load and store tiles. A test adds packages, then calls LoadMaps or
// LoadMap, which pass the service structs on as they are at that moment; a service to be replaced
// must be replaced before the load.
class MapWorld {
 public:
  // The members are initialized before this body runs, so the folder, the counters and the bitmap
  // factory can be used here. Language manager, content types and bitmap factory go into both
  // structs as the same objects, so that packages and maps agree on them.
  MapWorld() {
    // Codecs and maps get the factory that can fail, so a test that sets `failures` reaches
    // decoding as well.
    const Ref<IBitmap32StaticFactory> bitmaps = short_of_memory;
    const auto languages = MakeRef<TLanguageManager>(folder.Path("lang"));
    const auto hash = MakeRef<THashFunctionWithCounter>(MakeRef<THashFunctionCityHash>(), counters);
    const auto content_types = MakeRef<TContentTypeManagerSimple>(ContentTypeServices{
        .bitmap_codecs = MakeRef<TBitmapTileSaveLoadFactory>(bitmaps),
        .vector_items = MakeRef<TVectorItemsFactorySimple>(hash, MakeRef<TVectorItemsFactoryConfig>())});
    const auto resampler = MakeRef<TImageResamplerConfig>(MakeRef<TImageResamplerFactoryListStaticSimple>());
    zmp_services = {.defaults = MakeRef<TZmpConfig>(),
                    .languages = languages,
                    .coord_converters = MakeRef<TCoordConverterFactorySimple>(),
                    .archives = MakeRef<TArchiveReadWriteFactory>(),
                    .content_types = content_types,
                    .bitmaps = bitmaps};
    // The cache root is the temporary folder, so a test can place tile files below it and compare
    // its contents.
    map_services = {.storage = {.cache_config = MakeRef<TGlobalCacheConfig>(MakeRef<TPathConfig>("", folder.Path())),
                                .content_types = content_types,
                                .time_notifier = MakeRef<TNotifierTime>()},
                    .languages = languages,
                    .version_factories = MakeRef<TMapVersionFactoryList>(),
                    .bitmaps = bitmaps,
                    .hash_function = hash,
                    .mem_cache_config = MakeRef<TMainMemCacheConfig>(),
                    .inet_config = MakeRef<TInetConfig>(),
                    .download_config = MakeRef<TGlobalDownloadConfig>(),
                    .load_resampler = resampler,
                    .get_prev_resampler = resampler,
                    .reproject_resampler = resampler};
  }

  // Writes the folder "Maps\<name>" with the GUID of `number` and `lines` after it in its "PARAMS" section.
  void AddPackage(const std::string& name, uint32_t number, const std::string& lines = "") const {
    // `lines` come last so that they may open further sections, as
    // "asLayer=1\n[AttachmentsInfo]\nGUID=..." does.
    folder.Write("Maps\\" + name + "\\params.txt",
                 Format("[PARAMS]\r\nGUID=%s\r\n%s\r\n", GUIDToString(MapGuid(number)), lines));
  }

  // The folder is read anew on each call, so packages added since the last one are found.
  Ref<IZmpInfoSet> ReadPackages() const {
    return MakeRef<TZmpInfoSet>(zmp_services, *TZmpFileNamesIteratorFactory::CreateIterator(folder.Path("Maps")));
  }

  // Each call returns a new list with its own maps. An exception from loading, such as the one for
  // a folder without maps, goes through to the caller.
  Ref<TMapTypesMainList> LoadMaps(const std::string& maps_ini = "") const {
    auto list = MakeRef<TMapTypesMainList>(ReadPackages(), counters);
    list->LoadMaps(map_services, *Ini(maps_ini));
    return list;
  }

  // The only map, from its package's lines and those of its section in "Maps.ini".
  Ref<TMapType> LoadMap(const std::string& package_lines, const std::string& user_lines = "") const {
    // The package name is fixed, so a second call rewrites the same params.txt and loads the map
    // from the new lines.
    AddPackage("m.zmp", 1, package_lines);
    // Without user lines the text is empty, so the map has no section at all rather than an empty
    // one.
    const auto list = LoadMaps(user_lines.empty() ? "" : Format("[%s]\n%s", GUIDToString(MapGuid(1)), user_lines));
    // The list ends with this call; the returned reference keeps the map alive.
    return list->GetFullMapsSet()->GetMapTypeByGUID(MapGuid(1));
  }

  // Kept by its concrete type, since the interface has no `failures` to set.
  const Ref<ShortOfMemoryBitmaps> short_of_memory = MakeRef<ShortOfMemoryBitmaps>();
  // Declared before the services, so it is destroyed after them, when this object no longer holds
  // services that use its paths.
  TempFolder folder;
  FakeDesktop desktop;
  Ref<IInternalPerformanceCounterList> counters = MakeFakePerformanceCounterList();
  ZmpServices zmp_services;
  MapServices map_services;
};

}  // namespace zav::test
