// Importing: a file, a named buffer or a text becomes data items for a target that the caller supplies.
#pragma once

#include <string>
#include <string_view>

#include "vector/vector_data_loader.h"

namespace zav {

// The caller's settings for one import, which are only handed through.
using IImportConfig = IInterface;

class IImportTarget : public virtual IInterface {
 public:
  // `list` is never nil. What it returns is the import's result.
  virtual Ref<IInterface> ImportItems(const Ref<IVectorDataItemList>& list, const Ref<IImportConfig>& config,
                                      bool is_photo, const std::string& name) = 0;
};

struct ImportRequest {
  IImportTarget& target;
  Ref<IImportVectorDataOptions> options = nullptr;
  Ref<IImportConfig> config = nullptr;
};

// Each returns the target's answer, or nil when there was nothing to import. Errors of the file, the reader and the
// target reach the caller. Safe from any thread.
class IImportFile : public virtual IInterface {
 public:
  virtual Ref<IInterface> ProcessImportData(const ImportRequest& request, const std::string& name,
                                            const Ref<IBinaryData>& data) const = 0;
  virtual Ref<IInterface> ProcessImportFile(const ImportRequest& request, const std::string& file_name) const = 0;
  virtual Ref<IInterface> ProcessImportText(const ImportRequest& request, std::u16string_view text) const = 0;
};

class TImportByVectorLoader final : public IImportFile {
 public:
  TImportByVectorLoader(Ref<IVectorDataFactory> factory, Ref<IVectorDataLoader> loader)
      : factory_(std::move(factory)), loader_(std::move(loader)) {}

  Ref<IInterface> ProcessImportData(const ImportRequest& request, const std::string& name,
                                    const Ref<IBinaryData>& data) const override;
  Ref<IInterface> ProcessImportFile(const ImportRequest& request, const std::string& file_name) const override;
  Ref<IInterface> ProcessImportText(const ImportRequest& request, std::u16string_view text) const override;

 private:
  const Ref<IVectorDataFactory> factory_;
  const Ref<IVectorDataLoader> loader_;
};

}  // namespace zav
