// Stands in for the database library, with its tiles in memory. The storage path scripts it: "dead" fails to connect,
// and a number is the code that every select and insert answers. Otherwise each of those first asks for the exclusive
// lock. The option "calls" tells how many there were.

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "storage/external/ets_abi.h"

using namespace zav::ets;

namespace {

using Callback = uint32_t ZAV_STDCALL(void* host, void* target, const void* request, const void* item);
using Place = std::tuple<int, int, int, std::string>;

// Empty bytes stand for a marker; no other field tells the two kinds apart.
struct Tile {
  std::string bytes;
  double date;
};

struct Session {
  Status* status;
  void* host;
  Callback* callbacks[21] = {};
  int scripted_code = 0;
  int calls = 0;
  std::map<Place, Tile> tiles = {};
};

// Holds an iterator into the session's map, so the session must live as long as the walk goes on.
// Tiles added meanwhile leave the iterator valid.
struct Enumeration {
  Session& session;
  void* host;
  std::map<Place, Tile>::iterator next;
};

Session& Of(void** context) { return *static_cast<Session*>(*context); }

// A null version and an empty one are the same place. Places sort by zoom, x, y and then version
// text, so a walk meets version "10" before "2".
Place PlaceOf(const TileId* id, const char* version) { return {id->zoom, id->x, id->y, version ? version : ""}; }

// The pointers lead into the map entry itself, so a result holds only while that entry stays
// unchanged. Callers hand it straight to a callback.
TileResult ResultOf(const std::pair<const Place, Tile>& entry) {
  const std::string& bytes = entry.second.bytes;
  return {bytes.empty() ? kIsMarker : kExists,
          std::get<3>(entry.first).c_str(),
          nullptr,
          entry.second.date,
          static_cast<uint32_t>(bytes.size()),
          reinterpret_cast<const uint8_t*>(bytes.data())};
}

// Zero lets the caller go on. The lock is checked before the count, so a try without it leaves no
// trace in "calls", while a call that gets the scripted code is counted.
uint8_t Refusal(Session& session, uint32_t flags) {
  if (!(flags & kExclusive)) return kNeedExclusive;
  ++session.calls;
  return session.scripted_code;
}

}  // namespace

extern "C" {

uint8_t ZAV_STDCALL ETS_Initialize(void** context, Status* status, uint32_t, void* host) {
  *context = new Session{status, host};
  return 0;
}

uint8_t ZAV_STDCALL ETS_Uninitialize(void** context, uint32_t) {
  delete &Of(context);
  return 0;
}

uint8_t ZAV_STDCALL ETS_SetInformation(void** context, uint32_t id, uint32_t, const void* data, uint32_t*) {
  Session& session = Of(context);
  // The pointer passed in is the callback itself, kept under its own id.
  if (id >= kSelectCallback) session.callbacks[id] = reinterpret_cast<Callback*>(const_cast<void*>(data));
  if (id != kConnect) return 0;
  const char* path = static_cast<const ConnectInfo*>(data)->path;
  // atoi gives 0 for a path that does not start with a number, so an ordinary path scripts
  // nothing, while "7" makes selects and inserts under the lock answer 7.
  session.scripted_code = atoi(path);
  // The call returns 0 even for "dead"; the failure shows only in the status.
  session.status->connection = strcmp(path, "dead") == 0 ? 'D' : 'E';
  return 0;
}

uint8_t ZAV_STDCALL ETS_SelectTile(void** context, void* target, const TileRequest* request) {
  Session& session = Of(context);
  if (const uint8_t code = Refusal(session, request->flags)) return code;
  const auto entry = session.tiles.find(PlaceOf(request->tile, request->version));
  if (entry == session.tiles.end()) return kNoTile;
  const TileResult result = ResultOf(*entry);
  return session.callbacks[kSelectCallback](session.host, target, request, &result);
}

uint8_t ZAV_STDCALL ETS_InsertTile(void** context, const InsertRequest* request) {
  Session& session = Of(context);
  if (const uint8_t code = Refusal(session, request->flags)) return code;
  const Place place = PlaceOf(request->tile, request->version);
  if ((request->flags & kKeepExisting) && session.tiles.contains(place)) return kSkipped;
  // Null data of size 0 becomes empty bytes, which is how ETS_InsertTNE stores a marker through
  // this function.
  session.tiles[place] = {{request->data, request->data + request->size}, request->load_date};
  return 0;
}

uint8_t ZAV_STDCALL ETS_InsertTNE(void** context, const InsertRequest* request) {
  return request->data ? 99 : ETS_InsertTile(context, request);
}

// Unlike select and insert, this asks for no lock and adds nothing to the count.
uint8_t ZAV_STDCALL ETS_DeleteTile(void** context, const TileRequest* request) {
  return Of(context).tiles.erase(PlaceOf(request->tile, request->version)) ? kOk : kNoTile;
}

uint8_t ZAV_STDCALL ETS_SetTileVersion(void** context, const SetVersionRequest* request) {
  auto& tiles = Of(context).tiles;
  const Place from = PlaceOf(request->tile, request->old_version);
  const Place to = PlaceOf(request->tile, request->new_version);
  // Going from a null version to an empty one is no move and is skipped. Without kKeepExisting, a
  // tile already at the new version is overwritten.
  if (from == to || !tiles.contains(from) || ((request->flags & kKeepExisting) && tiles.contains(to))) return kSkipped;
  tiles[to] = tiles.extract(from).mapped();
  return 0;
}

uint8_t ZAV_STDCALL ETS_EnumTileVersions(void** context, void* target, const TileRequest* request) {
  Session& session = Of(context);
  for (const auto& entry : session.tiles) {
    // Taking the version from the entry itself leaves only zoom, x and y to compare.
    if (entry.first != PlaceOf(request->tile, std::get<3>(entry.first).c_str())) continue;
    const TileResult result = ResultOf(entry);
    const VersionItem item{{}, &result};
    session.callbacks[kVersionCallback](session.host, target, request, &item);
  }
  return 0;
}

// Reports every tile of the zoom, markers included, without looking at the rectangle's bounds.
uint8_t ZAV_STDCALL ETS_GetTileRectInfo(void** context, void* target, const RectRequest* request) {
  Session& session = Of(context);
  for (const auto& entry : session.tiles) {
    const RectItem item{std::get<1>(entry.first), std::get<2>(entry.first), ResultOf(entry)};
    if (std::get<0>(entry.first) == request->zoom)
      session.callbacks[kRectCallback](session.host, target, request, &item);
  }
  return 0;
}

uint8_t ZAV_STDCALL ETS_MakeTileEnum(void** context, void** handle, uint32_t, void* host) {
  *handle = new Enumeration{Of(context), host, Of(context).tiles.begin()};
  return 0;
}

uint8_t ZAV_STDCALL ETS_NextTileEnum(void** handle, void* target, const RectRequest* request) {
  auto& [session, host, next] = *static_cast<Enumeration*>(*handle);
  while (next != session.tiles.end() && (request->flags & kWantsData) && next->second.bytes.empty()) ++next;
  if (next == session.tiles.end()) return kEndOfEnumeration;
  const TileId id{std::get<1>(next->first), std::get<2>(next->first), static_cast<uint8_t>(std::get<0>(next->first))};
  // Steps on before the callback runs, so the next call goes on to the next tile whatever the
  // callback answers.
  const EnumItem item{&id, ResultOf(*next++)};
  return session.callbacks[kEnumCallback](host, target, request, &item);
}

uint8_t ZAV_STDCALL ETS_KillTileEnum(void** handle, uint32_t) {
  delete static_cast<Enumeration*>(*handle);
  return 0;
}

// Adding 100 lets one count tell both: 203 means two syncs and three selects or inserts.
uint8_t ZAV_STDCALL ETS_Sync(void** context, uint32_t) {
  Of(context).calls += 100;
  return 1;
}

uint8_t ZAV_STDCALL ETS_ExecOption(void** context, uint32_t, OptionRequest* request) {
  request->out_flags = 1;
  // strdup allocates with malloc, so the text has to go back through ETS_FreeMem, which calls
  // free. An unknown option gets null.
  request->result = strcmp(request->name, "calls") == 0 ? strdup(std::to_string(Of(context).calls).c_str()) : nullptr;
  return 0;
}

uint8_t ZAV_STDCALL ETS_FreeMem(void* memory) {
  free(memory);
  return 0;
}
}
