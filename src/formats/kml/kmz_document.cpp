/*
 * Opens the archive once and tries the choices from the most to the least specific, returning at
 * the first that fits.
 */
#include "formats/kml/kmz_document.h"

namespace zav {

Ref<IBinaryData> ExtractKmzDocument(const IArchiveReadWriteFactory& archives, const Ref<IBinaryData>& kmz,
                                    uint64_t most) {
  const Ref<IArchiveReader> zip = archives.CreateZipReaderByStreamUpTo(kmz ? kmz : TBinaryData::Create(""), most);
  if (zip->GetItemsCount() == 0) return nullptr;
  if (auto document = zip->GetItemByName("doc.kml")) return document;
  for (int i = 0; i < zip->GetItemsCount(); ++i) {
    if (zip->GetItemNameByIndex(i).ends_with(".kml")) return zip->GetItemByIndex(i).data;
  }
  // Index 0 exists, because an empty archive has already returned above.
  return zip->GetItemByIndex(0).data;
}

}  // namespace zav
