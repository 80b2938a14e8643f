// How the requests for the tiles of one map are built.
#pragma once

#include "maps/config/map_setting.h"
#include "maps/config/snapshots.h"

namespace zav {

// Only the URL base and the request head can be changed. The other getters read the package's
// snapshot, and their references last as long as this object holds it.
class TTileDownloadRequestBuilderConfig final : public TConfigDataElementBase {
 public:
  explicit TTileDownloadRequestBuilderConfig(const Ref<ITileDownloadRequestBuilderConfigStatic>& package);

  bool GetIsUseDownloaderInScript() const { return package_->GetIsUseDownloaderInScript(); }
  const std::string& GetProj4Args() const { return package_->GetProj4Args(); }
  const Ref<ICoordConverter>& GetCoordConverter() const { return package_->GetCoordConverter(); }

  MapSetting<std::string> UrlBase;
  // Multiline, so that its line breaks survive being stored as a single value.
  MultilineMapSetting RequestHead;

 private:
  const Ref<ITileDownloadRequestBuilderConfigStatic> package_;
};

using ITileDownloadRequestBuilderConfig = TTileDownloadRequestBuilderConfig;

}  // namespace zav
