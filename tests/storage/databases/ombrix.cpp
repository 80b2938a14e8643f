// Stands in for a cache library. Tile X tells what it holds: 0 the requested version, 1 another version, 2 a marker,
// 3 a failure, 4 the loss of the cache. Its terrain has a tile at every zoom up to 6, which holds that zoom.

#include <cstring>
#include <string>

#include "storage/external/dll_cache_abi.h"

using namespace zav::dll_cache;

namespace {

// DLLCache_Init allocates one of these and leaves it in *context, where the other entry points
// find it until DLLCache_Uninit deletes it.
struct Session {
  void* user;
  AvailabilityCallback* on_availability = nullptr;
  CommentFinder* find_comment = nullptr;
  std::string path = {};
};

Session& Of(void** context) { return *static_cast<Session*>(*context); }

}  // namespace

extern "C" {

uint8_t ZAV_STDCALL DLLCache_Init(void** context, uint32_t, void* user) {
  *context = new Session{user};
  return 1;
}

void ZAV_STDCALL DLLCache_Uninit(void** context) { delete &Of(context); }

uint8_t ZAV_STDCALL DLLCache_SetInformation(void** context, uint32_t id, uint32_t, void* callback) {
  // DLLCache_QueryTile calls both pointers as they are, so they have to be registered before the
  // first query.
  if (id == 1) Of(context).on_availability = reinterpret_cast<AvailabilityCallback*>(callback);
  if (id == 2) Of(context).find_comment = reinterpret_cast<CommentFinder*>(callback);
  return 1;
}

uint8_t ZAV_STDCALL DLLCache_SetPath(void** context, const char* folder) {
  Of(context).path = folder;
  return !strstr(folder, "refused");
}

uint8_t ZAV_STDCALL DLLCache_QueryTile(void** context, TileQuery* query, TileCallback* callback) {
  const Session& session = Of(context);
  const int x = query->head.x;
  if (x == 4) session.on_availability(session.user, 0);
  // Tile 4 leaves here too, after reporting the loss.
  if (x >= 3 || query->head.record_size != sizeof *query) return 0;

  // The 4 before the text counts the text alone, where standard JPEG would also count the two
  // length bytes, so the finder yields all of "hi!!".
  const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xFE, 0, 4, 'h', 'i', '!', '!'};
  const uint8_t* text = nullptr;
  uint32_t length = 0;
  session.find_comment(nullptr, jpeg, sizeof jpeg, &text, &length);
  query->flags = x == 0 ? 1 : x == 2 ? 2 : 0;
  query->size = x == 2 ? 0 : length;
  query->load_date = 40000 + query->head.zoom;
  // The version passed is "77" even for tile 0, where flag 1 tells the host to keep the version it
  // asked for.
  return callback(session.user, query, query->wants_bytes ? text : nullptr, "77");
}

uint8_t ZAV_STDCALL DLLCache_EnumTileVersions(void** context, VersionsQuery* query, VersionCallback* callback) {
  // Out of order and with a duplicate, so the host has to sort and merge them.
  for (const char* version : {"9", "10", "9"}) callback(Of(context).user, query, version);
  return 1;
}

uint8_t ZAV_STDCALL DLLCache_QueryTileRectInfo(void** context, TGetTileRectFullInfo* query, RectCallback* callback) {
  // Offsets from the left edge: column 0 comes twice, first as a tile and then as a marker, and
  // the last two fall outside a narrow rectangle.
  const struct {
    int x;
    uint32_t flags, size;
  } reports[] = {{0, 0, 5}, {0, 2, 0}, {1, 2, 0}, {2, 0, 0}, {-1, 0, 5}, {1000, 0, 5}};
  for (const auto& report : reports) {
    query->head.x = query->left + report.x;
    query->head.y = query->top;
    query->flags = report.flags;
    query->size = report.size;
    callback(Of(context).user, query);
  }
  return 1;
}

uint8_t ZAV_STDCALL DLLCache_QueryTerrainTile(void** context, TileQuery* query, TerrainCallback* callback) {
  const uint8_t tile[] = {query->head.zoom, static_cast<uint8_t>(Of(context).path.size())};
  // Above zoom 6 the call still succeeds and calls back; only the size of 0 tells that there is no
  // tile.
  query->size = query->head.zoom <= 6 ? sizeof tile : 0;
  callback(Of(context).user, query, tile);
  return 1;
}
}
