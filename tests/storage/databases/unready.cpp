// Stands in for a cache library that exports every entry point but fails to start. It counts the calls that come
// after that failure, none of which should.

#include "storage/external/dll_cache_abi.h"

using namespace zav::dll_cache;

namespace {

int stray_calls = 0;

}  // namespace

extern "C" {

uint8_t ZAV_STDCALL DLLCache_Init(void** context, uint32_t, void*) {
  *context = &stray_calls;  // Half made, as a failing library may leave it.
  return 0;
}

void ZAV_STDCALL DLLCache_Uninit(void**) { ++stray_calls; }

uint8_t ZAV_STDCALL DLLCache_SetInformation(void**, uint32_t, uint32_t, void*) { return ++stray_calls, 1; }
uint8_t ZAV_STDCALL DLLCache_SetPath(void**, const char*) { return ++stray_calls, 1; }
uint8_t ZAV_STDCALL DLLCache_QueryTile(void**, TileQuery*, TileCallback*) { return ++stray_calls, 1; }
uint8_t ZAV_STDCALL DLLCache_QueryTerrainTile(void**, TileQuery*, TerrainCallback*) { return ++stray_calls, 1; }
uint8_t ZAV_STDCALL DLLCache_EnumTileVersions(void**, VersionsQuery*, VersionCallback*) { return ++stray_calls, 1; }
uint8_t ZAV_STDCALL DLLCache_QueryTileRectInfo(void**, TGetTileRectFullInfo*, RectCallback*) {
  return ++stray_calls, 1;
}

int ZAV_STDCALL StrayCalls() { return stray_calls; }
}
