/*
 * Loads the decoder library, has it make one object for each tile, and reads elevations from that
 * object, turning failure statuses into exceptions.
 */
#include "terrain/terrain_decoder.h"

#include "core/exception.h"
#include "core/text/format.h"

namespace zav {
namespace {

constexpr TGUID kDecoderClass{0xA045855E, 0x05DD, 0x4BFD, {0x97, 0x75, 0x39, 0x56, 0x7D, 0xD6, 0x84, 0x44}};
constexpr TGUID kDecoderInterface{0x25229FC3, 0xC973, 0x462C, {0xBF, 0x08, 0x9E, 0xD5, 0xCC, 0x74, 0xE6, 0x95}};

// Only negative statuses are failures; zero and positive ones pass.
void Check(int32_t status, const char* call) {
  if (status < 0) throw Exception(Format("The terrain decoder failed in %s: 0x%.8x", call, status));
}

}  // namespace

void TerrainTileDecoder::Open(Ref<IBinaryData> tile) {
  // Stored before the call, since the library is given a pointer into this buffer.
  tile_ = std::move(tile);
  Check(object_->Open(tile_->Buffer(), tile_->Size()), "Open");
}

float TerrainTileDecoder::GetElevation(TDoublePoint lon_lat) const {
  float elevation = 0;
  Check(object_->GetElevation(lon_lat.X, lon_lat.Y, &elevation), "GetElevation");
  return elevation;
}

TGoogleEarthLibrary::TGoogleEarthLibrary() : library_(platform::Library::LoadByName("tervix.dll")) {
  // Without the library `create_object_` stays null, which IsLoaded reports and Decode asserts
  // against.
  if (library_) library_->Bind(create_object_, "CreateObject");
}

TerrainTileDecoder TGoogleEarthLibrary::Decode(const Ref<IBinaryData>& tile) const {
  Assert(IsLoaded());
  IGoogleEarthTerrain* unknown = nullptr;
  Check(create_object_(&kDecoderClass, &unknown), "CreateObject");
  Assert(unknown);
  void* object = nullptr;
  const int32_t status = unknown->QueryInterface(&kDecoderInterface, &object);
  // Released before the status is checked, so a failure leaks nothing. On success the object lives
  // on through the reference QueryInterface gave.
  unknown->Release();
  Check(status, "QueryInterface");

  // The decoder owns the object before the tile is opened, so it is released if Open raises.
  TerrainTileDecoder decoder(static_cast<IGoogleEarthTerrain*>(object));
  decoder.Open(tile);
  return decoder;
}

}  // namespace zav
