// Makes one placemark of a photograph that carries a GPS position, with an HTML description of it.
#pragma once

#include <functional>

#include "formats/import/import_file.h"
#include "geometry/value_to_string_converter.h"

namespace zav {

// Gives the converter that the user's settings choose at the moment.
using ValueFormatsSource = std::function<Ref<IValueToStringConverter>()>;

class TImportJpegWithExif final : public IImportFile {
 public:
  TImportJpegWithExif(Ref<IVectorDataFactory> factory, ValueFormatsSource value_formats)
      : factory_(std::move(factory)), value_formats_(std::move(value_formats)) {}

  Ref<IInterface> ProcessImportData(const ImportRequest& request, const std::string& name,
                                    const Ref<IBinaryData>& data) const override;
  // A missing file is no error.
  Ref<IInterface> ProcessImportFile(const ImportRequest& request, const std::string& file_name) const override;
  Ref<IInterface> ProcessImportText(const ImportRequest&, std::u16string_view) const override { return nullptr; }

 private:
  const Ref<IVectorDataFactory> factory_;
  const ValueFormatsSource value_formats_;
};

}  // namespace zav
