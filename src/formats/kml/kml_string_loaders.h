// The readers of vector tiles that need no XML parser. None of them looks at the import options.
#pragma once

#include "core/performance_counter.h"
#include "formats/kml/kmz_document.h"
#include "formats/kml/search_bm.h"
#include "vector/vector_data_loader.h"
#include "vector/vector_items_factory.h"

namespace zav {

// Finds Placemarks by searching for their tags, so it is fast and takes documents that are not well formed. Of each it
// reads the name, the description and the first list of coordinates. No bytes give nil, no Placemarks an empty list.
class TKmlInfoSimpleParser final : public IVectorDataLoader {
 public:
  // `counters` may be nil.
  TKmlInfoSimpleParser(Ref<IVectorItemsFactory> items, const Ref<IInternalPerformanceCounterList>& counters);

  Ref<IVectorDataItemList> Load(const Ref<IBinaryData>& data, VectorIdData id_data,
                                const Ref<IImportVectorDataOptions>&,
                                const Ref<IVectorDataFactory>& factory) const override;

 private:
  struct Tag {
    TSearchBM open, close;
  };

  static std::string_view Content(std::string_view placemark, const Tag& tag);
  Ref<IVectorDataItemSimple> MakePlacemarkItem(std::string_view placemark, VectorIdData id_data,
                                               const IVectorDataFactory& factory,
                                               IDoublePointsAggregator& points) const;

  const Ref<IVectorItemsFactory> items_;
  const Ref<IInternalPerformanceCounter> counter_;
  const Tag placemark_{TSearchBM("<Placemark"), TSearchBM("</Placemark")};
  const Tag name_{TSearchBM("<name"), TSearchBM("</name")};
  const Tag description_{TSearchBM("<description"), TSearchBM("</description")};
  const Tag coordinates_{TSearchBM("<coordinates"), TSearchBM("</coordinates")};
};

class TKmzInfoSimpleParser final : public IVectorDataLoader {
 public:
  // The document may unpack to `most` bytes.
  TKmzInfoSimpleParser(Ref<IVectorDataLoader> kml, Ref<IArchiveReadWriteFactory> archives,
                       const Ref<IInternalPerformanceCounterList>& counters, uint64_t most = kMaxDecodedSize);

  Ref<IVectorDataItemList> Load(const Ref<IBinaryData>& data, VectorIdData id_data,
                                const Ref<IImportVectorDataOptions>& options,
                                const Ref<IVectorDataFactory>& factory) const override;

 private:
  const Ref<IVectorDataLoader> kml_;
  const Ref<IArchiveReadWriteFactory> archives_;
  const uint64_t most_;
  Ref<IInternalPerformanceCounter> document_counter_;
  Ref<IInternalPerformanceCounter> total_counter_;
};

// Accepts JSON tiles and yields no items.
class TJSONInfoSimpleParser final : public IVectorDataLoader {
 public:
  // With an archive factory the data must be a zip archive.
  TJSONInfoSimpleParser(Ref<IArchiveReadWriteFactory> archives, const Ref<IInternalPerformanceCounterList>& counters);

  Ref<IVectorDataItemList> Load(const Ref<IBinaryData>& data, VectorIdData, const Ref<IImportVectorDataOptions>&,
                                const Ref<IVectorDataFactory>&) const override;

 private:
  const Ref<IArchiveReadWriteFactory> archives_;
  const Ref<IInternalPerformanceCounter> counter_;
};

}  // namespace zav
