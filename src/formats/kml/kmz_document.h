// The KML document of a KMZ archive.
#pragma once

#include "archive/archive_factory.h"
#include "archive/decoded_size.h"

namespace zav {

// "doc.kml", else the first item with the extension ".kml" in lower case, else the first item. Nil when there is none.
// Raises for bytes that are no zip archive, and for a document of more than `most` bytes.
Ref<IBinaryData> ExtractKmzDocument(const IArchiveReadWriteFactory& archives, const Ref<IBinaryData>& kmz,
                                    uint64_t most = kMaxDecodedSize);

}  // namespace zav
