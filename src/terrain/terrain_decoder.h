// The outside library "tervix.dll", which decodes the terrain tiles of the cache libraries.
#pragma once

#include <memory>

#include "core/guid.h"
#include "core/io/binary_data.h"
#include "core/point.h"
#include "platform/library.h"

namespace zav {

// The library's objects, as COM lays them out. Each method answers a status that is negative for a failure.
struct IGoogleEarthTerrain {
  virtual int32_t ZAV_STDCALL QueryInterface(const TGUID* id, void** object) = 0;
  virtual uint32_t ZAV_STDCALL AddRef() = 0;
  virtual uint32_t ZAV_STDCALL Release() = 0;
  virtual int32_t ZAV_STDCALL Open(const void* buffer, uint32_t size) = 0;
  virtual int32_t ZAV_STDCALL GetElevation(double longitude, double latitude, float* elevation) = 0;
};

// One decoded tile. It must not outlive its library.
class TerrainTileDecoder {
 public:
  // Takes over the reference.
  explicit TerrainTileDecoder(IGoogleEarthTerrain* object)
      : object_(object, [](IGoogleEarthTerrain* o) { o->Release(); }) {}

  // Both raise when the library fails. The tile is kept, in case the library reads it in place.
  void Open(Ref<IBinaryData> tile);
  float GetElevation(TDoublePoint lon_lat) const;

 private:
  Ref<IBinaryData> tile_;
  std::unique_ptr<IGoogleEarthTerrain, void (*)(IGoogleEarthTerrain*)> object_;
};

class TGoogleEarthLibrary {
 public:
  TGoogleEarthLibrary();

  bool IsLoaded() const { return create_object_ != nullptr; }
  // Needs a loaded library. Raises when it fails.
  TerrainTileDecoder Decode(const Ref<IBinaryData>& tile) const;

 private:
  using CreateObject = int32_t ZAV_STDCALL(const TGUID* class_id, IGoogleEarthTerrain** object);

  const std::unique_ptr<platform::Library> library_;
  CreateObject* create_object_ = nullptr;
};

}  // namespace zav
