// Comparing bitmaps with the fixtures that data/make_fixtures has made.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "imaging/codecs/bitmap_tile_save_load_factory.h"
#include "support/test_data.h"

namespace zav::test {

inline Ref<IBinaryData> ReadImage(const std::string& name) { return ReadData("imaging/data/" + name); }

inline Ref<IBitmapTileSaveLoadFactory> Codecs() {
  return MakeRef<TBitmapTileSaveLoadFactory>(MakeRef<TBitmap32StaticFactorySimple>());
}

// The largest difference of any channel from raw BGRA bytes. The colour of an invisible pixel does not count.
inline int Distance(const IBitmap32Static& bitmap, const IBinaryData& bgra) {
  if (bitmap.Pixels().size_bytes() != bgra.Bytes().size()) return 256;
  const auto* actual = reinterpret_cast<const uint8_t*>(bitmap.GetData());
  int distance = 0;
  for (int i = 0; i < bgra.Size(); ++i) {
    if (i % 4 == 3 || bgra.Buffer()[i | 3] != 0) distance = std::max(distance, std::abs(actual[i] - bgra.Buffer()[i]));
  }
  return distance;
}

}  // namespace zav::test
