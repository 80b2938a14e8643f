// The table of every content type that the program knows.
#pragma once

#include "content/content_type_manager.h"
#include "core/performance_counter.h"
#include "imaging/codecs/bitmap_tile_save_load_factory.h"

namespace zav {

struct ContentTypeServices {
  Ref<IBitmapTileSaveLoadFactory> bitmap_codecs;
  // Gets the sub lists "TileLoad" and "TileSave".
  Ref<IInternalPerformanceCounterList> counters = MakeFakePerformanceCounterList();
};

class TContentTypeManagerSimple final : public TContentTypeManagerBase {
 public:
  explicit TContentTypeManagerSimple(const ContentTypeServices& services);

 private:
  using Counters = Ref<IInternalPerformanceCounterList>;

  void AddBitmapTypes(const IBitmapTileSaveLoadFactory& codecs, const Counters& load, const Counters& save);
};

}  // namespace zav
