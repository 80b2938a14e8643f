// The KML document of a KMZ archive.
#pragma once

#include "archive/archive_factory.h"

namespace zav {

// "doc.kml", else the first item with the extension ".kml" in lower case, else the first item. Nil when there is none.
// Raises for bytes that are no zip archive.
Ref<IBinaryData> ExtractKmzDocument(const IArchiveReadWriteFactory& archives, const Ref<IBinaryData>& kmz);

}  // namespace zav
