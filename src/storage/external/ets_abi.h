// The interface of the database library "ulvarn.dll". Results are one byte, 0 for success; texts that the host sends
// are 8-bit and zero-terminated; zooms count from 1; every call gets the address of the context that the library
// filled.
#pragma once

#include <cstdint>

#include "platform/library.h"

namespace zav::ets {

#pragma pack(push, 1)

// The library may change it at any time.
struct Status {
  uint16_t record_size = sizeof(Status);
  uint8_t unused[10] = {};
  char unused_letters[4] = {';', '0', '0', '0'};
  char lock = '0';         // 'E': every call is exclusive; 'Q': reads are.
  char enumeration = '0';  // 'N': there is none.
  char connection = 'I';   // 'C' or 'E' usable, 'D' dead, 'F' failed, 'I' or 'N' no interface.
  uint8_t reserved = 0;
};

struct TileId {
  int32_t x;
  int32_t y;
  uint8_t zoom;
};

struct TileRequest {
  const TileId* tile;
  const char* version;
  uint32_t flags;
};

struct InsertRequest {
  const TileId* tile;
  const char* version;
  uint32_t flags;
  const char* content_type;  // Null for the map's own.
  double load_date;
  uint32_t size;
  const uint8_t* data;
};

struct SetVersionRequest {
  const TileId* tile;
  const char* old_version;
  const char* new_version;
  uint32_t flags;
};

// For an enumeration the rectangle is null and the zoom 0.
struct RectRequest {
  const void* rect;  // Left, top, right, bottom.
  uint8_t zoom;
  const char* version;
  uint32_t flags;
  uint32_t reserved;
};

struct ConnectInfo {
  uint32_t flags;
  const char* root;
  const char* path;
};

struct OptionRequest {
  uint32_t in_flags;
  uint32_t out_flags;
  const char* name;
  const char* argument;
  void* result;  // To be given to ETS_FreeMem.
  int32_t value;
};

// Its texts are 8-bit or UTF-16, as the request's flags say.
struct TileResult {
  uint32_t flags;
  const void* version;
  const void* content_type;
  double load_date;
  uint32_t size;
  const uint8_t* data;
};

struct VersionItem {
  uint32_t unused[2];
  const TileResult* result;
};

struct RectItem {
  int32_t x;
  int32_t y;
  TileResult result;
};

struct EnumItem {
  const TileId* tile;
  TileResult result;
};

struct VersionChoice {
  uint32_t flags;
  const void* version;
};

#pragma pack(pop)

static_assert(sizeof(Status) == 20 && sizeof(TileId) == 9);
static_assert(sizeof(void*) != 4 ||
              (sizeof(TileRequest) == 12 && sizeof(InsertRequest) == 32 && sizeof(SetVersionRequest) == 16 &&
               sizeof(RectRequest) == 17 && sizeof(ConnectInfo) == 12 && sizeof(OptionRequest) == 24 &&
               sizeof(TileResult) == 28));

// Flags of a request.
inline constexpr uint32_t kAnsiVersionIn = 1;
inline constexpr uint32_t kAnsiVersionOut = 2;
inline constexpr uint32_t kAnsiTypeIn = 4;
inline constexpr uint32_t kAnsiTypeOut = 8;
inline constexpr uint32_t kAnsiConnectInfo = 16;
inline constexpr uint32_t kWantsData = 32;
inline constexpr uint32_t kExclusive = 64;
inline constexpr uint32_t kShowPrevious = 256;
inline constexpr uint32_t kComparePrevious = 512;
inline constexpr uint32_t kKeepExisting = 1024;
inline constexpr uint32_t kAllAnsi = kAnsiVersionIn | kAnsiVersionOut | kAnsiTypeIn | kAnsiTypeOut;

// Flags of a TileResult.
inline constexpr uint32_t kExists = 1;
inline constexpr uint32_t kIsMarker = 2;

enum Code : uint8_t {
  kOk = 0,
  kNeedExclusive = 1,
  kEndOfEnumeration = 3,
  kDisconnected = 21,
  kCallbackFailed = 31,
  kNoHost = 32,
  kNoTarget = 33,
  kOutsideRect = 41,
  kSkipped = 49,
  kNoTile = 66,
};

enum Information : uint8_t {
  kConnect = 0,
  kContentType = 1,
  kCompression = 2,
  kSelectCallback = 16,
  kVersionCallback = 17,
  kRectCallback = 18,
  kEnumCallback = 19,
  kVersionChoiceCallback = 20,
};

// `target` is the host's own, and comes back in the callbacks.
using Initialize = uint8_t ZAV_STDCALL(void** context, Status* status, uint32_t flags, void* host);
using SetInformation = uint8_t ZAV_STDCALL(void** context, uint32_t id, uint32_t size, const void* data, uint32_t* out);
using Command = uint8_t ZAV_STDCALL(void** context, uint32_t flags);
using QueryTile = uint8_t ZAV_STDCALL(void** context, void* target, const TileRequest* request);
using Insert = uint8_t ZAV_STDCALL(void** context, const InsertRequest* request);
using Delete = uint8_t ZAV_STDCALL(void** context, const TileRequest* request);
using SetVersion = uint8_t ZAV_STDCALL(void** context, const SetVersionRequest* request);
using QueryRect = uint8_t ZAV_STDCALL(void** context, void* target, const RectRequest* request);
using MakeEnum = uint8_t ZAV_STDCALL(void** context, void** enumeration, uint32_t flags, void* host);
using NextEnum = uint8_t ZAV_STDCALL(void** enumeration, void* target, const RectRequest* request);
using ExecOption = uint8_t ZAV_STDCALL(void** context, uint32_t flags, OptionRequest* request);
using FreeMem = uint8_t ZAV_STDCALL(void* memory);

}  // namespace zav::ets
