// One session with an outside cache library. Queries may run on several threads at once, but not beside SetPath.
// A library or an export that is missing makes its queries find nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/text/text.h"
#include "storage/external/dll_cache_abi.h"
#include "storage/tile_rect_info.h"

namespace zav {

inline constexpr char kGELibrary[] = "ombrix.dll";
inline constexpr char kGCLibrary[] = "ombrax.dll";

class CacheLibrary {
 public:
  enum class Use { kImagery, kTerrain };

  struct Answer {
    uint32_t size = 0;
    bool is_marker = false;
    bool is_requested_version = false;
    TDateTime load_date = 0;
    Ref<IBinaryData> data;
    std::optional<std::string> version;  // When the library named another one.
  };

  // The library may call `on_availability` from any of its threads until this object is destroyed.
  CacheLibrary(const std::string& library_name, Use use, std::function<void(bool)> on_availability);
  ~CacheLibrary();

  // Whether the library is there with what `use` needs, and accepts the folder.
  bool SetPath(const std::string& folder);

  std::optional<Answer> QueryTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool with_data);
  std::optional<Answer> QueryTerrainTile(TPoint tile, Zoom zoom);
  std::set<std::string, TextLess> EnumTileVersions(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version);
  // `items` has one for each tile of `rect`; those that the library does not report stay as they are.
  bool QueryTileRectInfo(const TRect& rect, Zoom zoom, const Ref<IMapVersionInfo>& version,
                         TArrayOfTileInfoShortInternal& items);

 private:
  static uint8_t ZAV_STDCALL OnAvailability(void* user, uint8_t available);

  const std::function<void(bool)> on_availability_;
  const std::unique_ptr<platform::Library> library_;
  void* context_ = nullptr;
  dll_cache::Uninit* uninit_ = nullptr;
  dll_cache::SetPath* set_path_ = nullptr;
  dll_cache::QueryTile* query_tile_ = nullptr;
  dll_cache::QueryTerrainTile* query_terrain_tile_ = nullptr;
  dll_cache::EnumTileVersions* enum_versions_ = nullptr;
  dll_cache::QueryTileRectInfo* query_rect_ = nullptr;
};

// The comment segment within the first 1024 bytes of a JPEG: its text, with the length as it is stored, which counts
// two bytes more. Nothing unless all of that lies inside `jpeg`.
std::optional<ByteSpan> FindJpegComment(ByteSpan jpeg);

}  // namespace zav
