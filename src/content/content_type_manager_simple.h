// The table of every content type that the program knows.
#pragma once

#include "content/content_type_manager.h"
#include "core/performance_counter.h"
#include "formats/kml/kmz_document.h"
#include "imaging/codecs/bitmap_tile_save_load_factory.h"
#include "vector/vector_items_factory.h"

namespace zav {

struct ContentTypeServices {
  Ref<IBitmapTileSaveLoadFactory> bitmap_codecs;
  // Gets the sub lists "TileLoad" and "TileSave".
  Ref<IInternalPerformanceCounterList> counters = MakeFakePerformanceCounterList();
  // For the readers of vector tiles.
  Ref<IVectorItemsFactory> vector_items = nullptr;
  Ref<IArchiveReadWriteFactory> archives = MakeRef<TArchiveReadWriteFactory>();
};

class TContentTypeManagerSimple final : public TContentTypeManagerBase {
 public:
  explicit TContentTypeManagerSimple(const ContentTypeServices& services);

 private:
  using Counters = Ref<IInternalPerformanceCounterList>;

  void AddBitmapTypes(const IBitmapTileSaveLoadFactory& codecs, const Counters& load, const Counters& save);
  void AddVectorTypes(const ContentTypeServices& services, const Counters& load);
};

}  // namespace zav
