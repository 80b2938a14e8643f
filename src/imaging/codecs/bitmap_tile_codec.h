// Between the bytes of an image file and a bitmap. Loaders and savers keep no state, and are safe from any thread.
#pragma once

#include "core/io/binary_data.h"
#include "imaging/bitmap32_static.h"

namespace zav {

class IBitmapTileLoader : public virtual IInterface {
 public:
  // Never nil. Raises for bytes that are no sound image, and std::bad_alloc for an image too large for the memory.
  virtual Ref<IBitmap32Static> Load(const IBinaryData& data) const = 0;
};

class IBitmapTileSaver : public virtual IInterface {
 public:
  // The complete file.
  virtual Ref<IBinaryData> Save(const IBitmap32Static& bitmap) const = 0;
};

}  // namespace zav
