// Reads KML, KMZ and GPX documents with their structure. GPX routes and styles named by "styleUrl" are not read.
#pragma once

#include "core/performance_counter.h"
#include "formats/kml/kmz_document.h"
#include "vector/vector_data_loader.h"
#include "vector/vector_items_factory.h"

namespace zav {

class TXmlInfoSimpleParser final : public IVectorDataLoader {
 public:
  // With an archive factory the data is a KMZ archive, whose document may unpack to `most` bytes.
  TXmlInfoSimpleParser(Ref<IVectorItemsFactory> items, Ref<IArchiveReadWriteFactory> archives,
                       const Ref<IInternalPerformanceCounterList>& counters, uint64_t most = kMaxDecodedSize);

  // Raises the errors of xml/xml_document.h and of xml_vector_objects.h.
  Ref<IVectorDataItemList> Load(const Ref<IBinaryData>& data, VectorIdData id_data,
                                const Ref<IImportVectorDataOptions>& options,
                                const Ref<IVectorDataFactory>& factory) const override;

 private:
  const Ref<IVectorItemsFactory> items_;
  const Ref<IArchiveReadWriteFactory> archives_;
  const Ref<IInternalPerformanceCounter> counter_;
  const uint64_t most_;
};

}  // namespace zav
