/*
 * Turns all three kinds of input into a binary buffer and sends it through `ProcessImportData`,
 * which loads the items and passes them to the request's target.
 */
#include "formats/import/import_file.h"

#include "core/io/path.h"

namespace zav {

Ref<IInterface> TImportByVectorLoader::ProcessImportData(const ImportRequest& request, const std::string& name,
                                                         const Ref<IBinaryData>& data) const {
  const Ref<IVectorDataItemList> list = loader_->Load(data, nullptr, request.options, factory_);
  // The target is called only with a list, so a loader that returns nil ends the import with nil.
  // `false` says that the items are not a photo.
  return list ? request.target.ImportItems(list, request.config, false, name) : nullptr;
}

Ref<IInterface> TImportByVectorLoader::ProcessImportFile(const ImportRequest& request,
                                                         const std::string& file_name) const {
  return ProcessImportData(request, ExtractFileName(file_name), TBinaryDataByMemStream::CreateFromFile(file_name));
}

Ref<IInterface> TImportByVectorLoader::ProcessImportText(const ImportRequest& request, std::u16string_view text) const {
  return ProcessImportData(request, "", TBinaryData::CreateByWideString(text));
}

}  // namespace zav
