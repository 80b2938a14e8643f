// A map's storage front over a temporary folder, and short ways to talk to it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/content_type_manager_simple.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "geometry/coord_converter_factory.h"
#include "storage/tile_storage_of_map_type.h"
#include "support/expect.h"
#include "support/temp_folder.h"

namespace zav::test {

// Both coordinates must stay below 4096, the width of the map at kZoom.
inline constexpr TPoint kTile{1234, 2345};
inline constexpr Zoom kZoom = 12;
// The half day matters: a storage that kept whole days only would fail the comparison to the
// second.
inline constexpr TDateTime kDate = 41275.5;

// Nil for null.
inline Ref<IMapVersionInfo> Version(const char* text) { return text ? MakeRef<TMapVersionInfo>(text) : nullptr; }

// The bytes of a tile, "marker" or "nothing".
inline std::string Describe(const Ref<ITileInfoBasic>& info) {
  // Nil and an answer that nothing is stored read the same, so tests needn't care which one a
  // storage gives.
  if (!info || !info->IsStored()) return "nothing";
  if (info->GetIsExistsTNE()) return "marker";
  const auto with_data = RefCast<ITileInfoWithData>(info);
  // Happens when the look didn't ask for the data. The text differs from the other answers so that
  // a failed test shows it.
  return with_data ? std::string(with_data->GetTileData()->Text()) : "a tile without data";
}

// Writes down each message as "zoom/x/y", "rect" or "all".
class TileMessages {
 public:
  explicit TileMessages(const Ref<INotifierTilePyramidUpdate>& notifier)
      : subscription_(notifier, [this](IInterface* message) {
          // The cast of a nil message gives nil, so the test of the message itself has to tell
          // "rect" from "all".
          const auto* key = dynamic_cast<ITileKey*>(message);
          seen_.push_back(key       ? Format("%d/%d/%d", key->GetZoom(), key->GetTile().X, key->GetTile().Y)
                          : message ? "rect"
                                    : "all");
        }) {}

  // Empties the list, so the next call reports only what came in between.
  std::vector<std::string> Take() { return std::exchange(seen_, {}); }

 private:
  std::vector<std::string> seen_;
  // Declared after the list, so that it starts later and ends earlier: a message can't arrive
  // while the list isn't there. The callback holds this object's address, so the object must stay
  // where it was made.
  TileSubscription subscription_;
};

// Tests change `settings_` first and then call Open(). Until that call the storage, its
// configuration and the memory cache are nil, so the helpers below can't be used.
class StorageFixture : public testing::Test {
 protected:
  static Ref<ICoordConverter> Converter(int epsg) {
    return MakeRef<TCoordConverterFactorySimple>()->GetCoordConverterByCode(epsg);
  }

  // Builds the front from `settings_`, in place of an earlier one.
  void Open() {
    // Lets go of the old front first. Otherwise it would live until the last assignment, and two
    // fronts would work on the same folder.
    storage_ = nullptr;
    // Overrides set on the earlier configuration are gone after this, while the version settings
    // stay as the test left them.
    config_ = MakeRef<TSimpleTileStorageConfig>(MakeRef<TSimpleTileStorageConfigStatic>(settings_));
    // The fixture and the front share this cache, which lets tests look into memory without going
    // through the storage.
    mem_cache_ = settings_.UseMemCache
                     ? MakeRef<TTileInfoBasicMemCache>(settings_.MemCacheCapacity, settings_.MemCacheTTL,
                                                       settings_.MemCacheClearStrategy, time_notifier_, counters_)
                     : nullptr;
    storage_ = MakeRef<TTileStorageOfMapType>(services_, config_, version_config_, mem_cache_, counters_);
  }

  // No bytes save a marker.
  bool Save(std::string_view bytes, const char* version = nullptr, TSaveTileFlags flags = 0, TPoint tile = kTile) {
    return storage_->SaveTile(tile, kZoom, Version(version), kDate, ContentType(), TBinaryData::Create(bytes), flags);
  }
  Ref<ITileInfoBasic> Info(const char* version = nullptr, TTileInfoWants wants = kWantsEverything) {
    return storage_->GetTileInfo(kTile, kZoom, Version(version), wants);
  }
  std::string Read(const char* version = nullptr, TPoint tile = kTile) {
    return Describe(storage_->GetTileInfo(tile, kZoom, Version(version), kWantsEverything));
  }
  bool Delete(const char* version = nullptr) { return storage_->DeleteTile(kTile, kZoom, Version(version), false); }
  bool Move(const char* from, const char* to, TSetTileVersionFlags flags = 0) {
    return storage_->SetTileVersion(kTile, kZoom, Version(from), Version(to), flags);
  }
  std::vector<std::string> ListVersions() {
    std::vector<std::string> texts;
    // Nil and an empty list both come out empty, so a storage that can't list versions looks like
    // a tile without any.
    if (const auto list = storage_->GetListOfTileVersions(kTile, kZoom, nullptr)) {
      for (const auto& version : *list) texts.emplace_back(StoreStringOf(version));
    }
    return texts;
  }
  // As "zoom/x/y[version]=bytes".
  std::multiset<std::string> Scan(bool ignore_tne = false) {
    // A multiset keeps duplicates, so a tile that a scan returns twice fails the comparison. It
    // also makes the order of the scan irrelevant.
    std::multiset<std::string> found;
    // Only for storages that can scan: the enumeration is used without a check for nil.
    const Ref<IEnumTileInfo> tiles = storage_->ScanTiles(ignore_tne);
    while (const auto tile = tiles->Next()) {
      const bool marker = tile->InfoType == TTileInfoType::kTneExists;
      found.insert(Format("%d/%d/%d[%s]=%s", tile->Zoom, tile->Tile.X, tile->Tile.Y, StoreStringOf(tile->VersionInfo),
                          marker || !tile->Data ? "marker" : tile->Data->Text()));
    }
    return found;
  }
  Ref<IContentTypeInfoBasic> ContentType() const {
    // Looked up at the time of the call. Changing the extension after Open() would make Save()
    // pass a type that the front wasn't built for.
    return services_.content_types->GetInfoByExt(settings_.TileFileExt);
  }

  // Members are destroyed in reverse order. Being first, the folder goes last, after the storage
  // below has let go of its files.
  const TempFolder folder_;
  const Ref<IInternalPerformanceCounterList> counters_ = MakeFakePerformanceCounterList();
  // Shared by the memory cache and the services. It has no clock of its own here, so a test that
  // needs a purge has to notify it.
  const Ref<TNotifierTime> time_notifier_ = MakeRef<TNotifierTime>();
  StorageServices services_{
      .cache_config = MakeRef<TGlobalCacheConfig>(MakeRef<TPathConfig>("", folder_.Path())),
      .content_types = MakeRef<TContentTypeManagerSimple>(
          ContentTypeServices{MakeRef<TBitmapTileSaveLoadFactory>(MakeRef<TBitmap32StaticFactorySimple>())}),
      .time_notifier = time_notifier_,
      .berkeley = MakeRef<TGlobalBerkeleyDBHelper>(MakeRef<TPathConfig>("", folder_.Path())),
  };
  // The capacity and the long life keep entries from being evicted or expiring in ordinary tests.
  // Those about memory set smaller values before they open the front.
  TileStorageSettings settings_{
      .CoordConverter = Converter(3785),
      .CacheTypeCode = kCacheTypeZAV,
      .NameInCache = "map",
      .TileFileExt = ".jpg",
      .UseMemCache = true,
      .MemCacheCapacity = 100,
      .MemCacheTTL = 3'000'000,
      .MemCacheClearStrategy = kClearOneByOne,
  };
  // Starts without a version and belongs to the fixture rather than to Open(), so a test may
  // change it before the front exists.
  const Ref<IMapVersionConfig> version_config_ =
      MakeRef<TMapVersionConfig>(nullptr, MakeRef<TMapVersionFactorySimpleString>());
  Ref<ISimpleTileStorageConfig> config_;
  Ref<ITileInfoBasicMemCache> mem_cache_;
  Ref<TTileStorageOfMapType> storage_;
};

}  // namespace zav::test
