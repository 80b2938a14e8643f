// Reads a table of points (".csv"), as receivers and spreadsheets export them.
#pragma once

#include "formats/text/text_loader.h"

namespace zav {

// Consecutive rows with the same names form one item: a point, a path, or a polygon when the last point repeats the
// first. In a table with a "VOX" column each voice note becomes a point, and all rows together one track.
// Rows without readable coordinates are passed over. Without a row, a longitude or a latitude column the result is nil.
class TCsvParser final : public TextLoader {
 public:
  using TextLoader::TextLoader;

 private:
  Ref<IVectorDataItemList> Read(const Ref<IBinaryData>& data, const Makers& makers) const override;
};

}  // namespace zav
