// The interface of the outside cache libraries "ombrix.dll" and "ombrax.dll". Results are one byte, non-zero for
// success; texts are 8-bit and zero-terminated; every call gets the address of the context that DLLCache_Init filled.
#pragma once

#include <cstdint>

#include "core/point.h"
#include "platform/library.h"

namespace zav::dll_cache {

#pragma pack(push, 1)

struct QueryHead {
  uint16_t record_size;
  uint8_t reserved;
  uint8_t zoom;
  int32_t x;
  int32_t y;
  const char* version;
};

struct TileQuery {
  QueryHead head;
  uint32_t wants_bytes;
  uint32_t flags;
  uint32_t size;
  void* host_stream;
  void* host_version;
  double load_date;
};

struct VersionsQuery {
  QueryHead head;
  uint8_t reserved[12];
  void* host_list;
};

// The library puts a tile's place into the head, and its facts here, before each callback.
struct TGetTileRectFullInfo {
  QueryHead head;
  uint32_t reserved;
  uint32_t flags;
  int32_t left, top, right, bottom;
  uint32_t size;
  double load_date;
  void* host_items;
};

#pragma pack(pop)

static_assert(sizeof(void*) != 4 ||
              (sizeof(TileQuery) == 44 && sizeof(VersionsQuery) == 32 && sizeof(TGetTileRectFullInfo) == 56));

inline constexpr uint32_t kIsRequestedVersion = 1;
inline constexpr uint32_t kIsMarker = 2;

inline constexpr uint32_t kAvailabilityCallbackId = 1;
inline constexpr uint32_t kCommentFinderId = 2;

using AvailabilityCallback = uint8_t ZAV_STDCALL(void* user, uint8_t available);
using CommentFinder = uint8_t ZAV_STDCALL(void* user, const uint8_t* jpeg, uint32_t size, const uint8_t** text,
                                          uint32_t* length);
using TileCallback = uint8_t ZAV_STDCALL(void* user, TileQuery* query, const uint8_t* bytes, const char* version);
using TerrainCallback = uint8_t ZAV_STDCALL(void* user, TileQuery* query, const uint8_t* bytes);
using VersionCallback = uint8_t ZAV_STDCALL(void* user, VersionsQuery* query, const char* version);
using RectCallback = uint8_t ZAV_STDCALL(void* user, TGetTileRectFullInfo* query);

using Init = uint8_t ZAV_STDCALL(void** context, uint32_t flags, void* user);
using Uninit = void ZAV_STDCALL(void** context);
using SetInformation = uint8_t ZAV_STDCALL(void** context, uint32_t id, uint32_t size, void* callback);
using SetPath = uint8_t ZAV_STDCALL(void** context, const char* folder);
using QueryTile = uint8_t ZAV_STDCALL(void** context, TileQuery* query, TileCallback* callback);
using QueryTerrainTile = uint8_t ZAV_STDCALL(void** context, TileQuery* query, TerrainCallback* callback);
using EnumTileVersions = uint8_t ZAV_STDCALL(void** context, VersionsQuery* query, VersionCallback* callback);
using QueryTileRectInfo = uint8_t ZAV_STDCALL(void** context, TGetTileRectFullInfo* query, RectCallback* callback);

}  // namespace zav::dll_cache
