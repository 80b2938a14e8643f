// Chooses the importer by the name's extension: .gpx (also packed as .gpx.gz), .kml, .kmz, .plt, .csv, .hlg, .mp, .sls
// and .jpg. Any other name imports nothing.
#pragma once

#include <map>

#include "core/text/text.h"
#include "formats/import/import_jpeg_with_exif.h"
#include "formats/kml/kmz_document.h"
#include "vector/vector_items_factory.h"

namespace zav {

class TImportByFileExt final : public IImportFile {
 public:
  struct Services {
    ValueFormatsSource value_formats;
    Ref<IVectorDataFactory> data_factory;
    Ref<IVectorItemsFactory> items;
    Ref<IArchiveReadWriteFactory> archives;
    Ref<IInternalPerformanceCounterList> counters;
  };

  explicit TImportByFileExt(const Services& services);

  Ref<IInterface> ProcessImportData(const ImportRequest& request, const std::string& name,
                                    const Ref<IBinaryData>& data) const override;
  Ref<IInterface> ProcessImportFile(const ImportRequest& request, const std::string& file_name) const override;
  // Tries each KML or GPX document in the text, until the target answers.
  Ref<IInterface> ProcessImportText(const ImportRequest& request, std::u16string_view text) const override;

 private:
  Ref<IImportFile> SelectImporter(const std::string& name) const;

  std::map<std::string, Ref<IImportFile>, TextLess> by_extension_;
  // The readers that search KML for its tags. They are made and held, but no extension selects them.
  Ref<IImportFile> kml_by_search_;
  Ref<IImportFile> kmz_by_search_;
};

}  // namespace zav
