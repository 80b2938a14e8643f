// What the database library calls back, each through the one guard of library_callback.h, and what those calls fill.
// `host` is the storage's IDbmsHost, also during an enumeration.
#pragma once

#include <string>
#include <vector>

#include "storage/external/dbms_host.h"
#include "storage/external/ets_abi.h"
#include "storage/tile_info.h"
#include "storage/tile_rect_info.h"

namespace zav {

class DbmsCallbacks {
 public:
  // What a rectangle query fills: one item for each tile of the rectangle.
  struct RectTarget {
    TRect rect;
    TArrayOfTileInfoShortInternal items;
  };
  using VersionList = std::vector<Ref<IMapVersionInfo>>;

  static uint32_t ZAV_STDCALL OnSelect(void* host, TTileInfo* target, const ets::TileRequest* request,
                                       const ets::TileResult* result);
  static uint32_t ZAV_STDCALL OnVersion(void* host, VersionList* target, const ets::TileRequest* request,
                                        const ets::VersionItem* item);
  static uint32_t ZAV_STDCALL OnRectTile(void* host, RectTarget* target, const ets::RectRequest* request,
                                         const ets::RectItem* item);
  static uint32_t ZAV_STDCALL OnEnumTile(void* host, TTileInfo* target, const ets::RectRequest* request,
                                         const ets::EnumItem* item);
  static uint32_t ZAV_STDCALL OnVersionChoice(void* host, void* anything, const ets::VersionChoice* choice);

  // A text that the library gave, in 8 bits (the system code page) or UTF-16 as its flags say.
  static std::string ReadText(const void* text, bool is_8_bit);

 private:
  template <class Body>
  static uint32_t Guarded(void* host, const void* target, Body body);
  static Ref<IMapVersionInfo> Version(const IDbmsHost& storage, const void* text, bool is_8_bit);
  static void Read(const IDbmsHost& storage, const ets::TileResult& result, uint32_t flags, TTileInfo& info);
};

}  // namespace zav
