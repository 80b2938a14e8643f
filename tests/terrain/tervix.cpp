// Stands in for the terrain decoder. A tile's elevation is 100 times its first byte plus its second; one whose first
// byte is 6 has none east of longitude 0, and every tile fails south of latitude -80.

#include "terrain/terrain_decoder.h"

namespace {

class Decoder final : public zav::IGoogleEarthTerrain {
 public:
  int32_t ZAV_STDCALL QueryInterface(const zav::TGUID* id, void** object) override {
    if (id->D1 != 0x25229FC3) return -1;
    *object = this;
    AddRef();
    return 0;
  }
  uint32_t ZAV_STDCALL AddRef() override { return ++references_; }
  uint32_t ZAV_STDCALL Release() override {
    if (--references_ > 0) return references_;
    delete this;
    return 0;
  }
  int32_t ZAV_STDCALL Open(const void* buffer, uint32_t) override {
    tile_ = static_cast<const uint8_t*>(buffer);
    return 0;
  }
  int32_t ZAV_STDCALL GetElevation(double longitude, double latitude, float* elevation) override {
    *elevation = tile_[0] == 6 && longitude > 0 ? -32768 : tile_[0] * 100 + tile_[1];
    return latitude < -80 ? -1 : 0;
  }

 private:
  uint32_t references_ = 1;
  const uint8_t* tile_ = nullptr;
};

}  // namespace

extern "C" int32_t ZAV_STDCALL CreateObject(const zav::TGUID* class_id, zav::IGoogleEarthTerrain** object) {
  if (class_id->D1 != 0xA045855E) return -1;
  *object = new Decoder;
  return 0;
}
