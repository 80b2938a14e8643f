// One map package, a folder or a zip archive with "params.txt" in it, read once. Its values are the defaults that the
// user's settings for the map override. Immutable.
#pragma once

#include <string>

#include "core/exception.h"
#include "core/guid.h"
#include "maps/config/snapshots.h"
#include "maps/package/attachments_info.h"
#include "maps/package/content_type_subst.h"
#include "maps/package/crop_config.h"
#include "maps/package/zmp_info_gui.h"
#include "maps/package/zmp_services.h"
#include "maps/package/zoom_list.h"
#include "storage/config/storage_config.h"
#include "storage/versions/map_version.h"

namespace zav {

class EZmpError : public Exception {
 public:
  using Exception::Exception;
};

class EZmpIniNotFound : public EZmpError {
 public:
  using EZmpError::EZmpError;
};

class EZmpParamsNotFound : public EZmpError {
 public:
  using EZmpError::EZmpError;
};

class EZmpGUIDError : public EZmpError {
 public:
  using EZmpError::EZmpError;
};

class TZmpInfo final : public IInterface {
 public:
  // `file_name` is relative to the maps folder. Raises an EZmpError, or whatever reading a value raises.
  TZmpInfo(const ZmpServices& services, std::string file_name, Ref<IConfigDataProvider> package, int map_number);

  TGUID GetGUID() const { return guid_; }
  const std::string& GetFileName() const { return file_name_; }
  const Ref<IConfigDataProvider>& GetDataProvider() const { return package_; }
  const Ref<IStringByLanguage>& GetLicense() const { return license_; }
  const Ref<IZmpInfoGUI>& GetGUI() const { return gui_; }
  int32_t GetLayerZOrder() const { return layer_z_order_; }
  const Ref<IMapVersionInfo>& GetVersionInfo() const { return version_; }
  const Ref<ITileDownloadRequestBuilderConfigStatic>& GetTileDownloadRequestBuilderConfig() const { return request_; }
  const Ref<ITileDownloaderConfigStatic>& GetTileDownloaderConfig() const { return downloader_; }
  const Ref<ITilePostDownloadCropConfigStatic>& GetTilePostDownloadCropConfig() const { return crop_; }
  const Ref<IContentTypeSubst>& GetContentTypeSubst() const { return content_type_subst_; }
  const Ref<ICoordConverter>& GetGeoConvert() const { return converter_; }
  const Ref<ICoordConverter>& GetViewGeoConvert() const { return view_converter_; }
  const Ref<IMapAbilitiesConfigStatic>& GetAbilities() const { return abilities_; }
  const Ref<ISimpleTileStorageConfigStatic>& GetStorageConfig() const { return storage_; }

  // Each of these is nil when the package has none.
  const Ref<IScriptControlHelper>& GetScriptHelper() const { return script_helper_; }
  const Ref<IBinaryDataListStatic>& GetEmptyTiles() const { return empty_tiles_; }
  const Ref<IBinaryDataListStatic>& GetCropEmptyTiles() const { return crop_empty_tiles_; }
  const Ref<IBinaryDataListStatic>& GetBanTiles() const { return ban_tiles_; }
  const Ref<IMapAttachmentsInfo>& GetMapAttachmentsInfo() const { return attachments_; }
  const Ref<IZoomList>& GetZoomList() const { return zoom_list_; }

 private:
  void LoadParams(const ZmpServices& services, const IConfigDataProvider& ini, const Ref<IConfigDataProvider>& params);

  const std::string file_name_;
  const Ref<IConfigDataProvider> package_;
  TGUID guid_;
  int32_t layer_z_order_ = 0;
  Ref<IStringByLanguage> license_;
  Ref<IZmpInfoGUI> gui_;
  Ref<IMapVersionInfo> version_;
  Ref<ITileDownloadRequestBuilderConfigStatic> request_;
  Ref<ITileDownloaderConfigStatic> downloader_;
  Ref<ITilePostDownloadCropConfigStatic> crop_;
  Ref<IContentTypeSubst> content_type_subst_;
  Ref<ICoordConverter> converter_;
  Ref<ICoordConverter> view_converter_;
  Ref<IMapAbilitiesConfigStatic> abilities_;
  Ref<ISimpleTileStorageConfigStatic> storage_;
  Ref<IScriptControlHelper> script_helper_;
  Ref<IBinaryDataListStatic> empty_tiles_;
  Ref<IBinaryDataListStatic> crop_empty_tiles_;
  Ref<IBinaryDataListStatic> ban_tiles_;
  Ref<IMapAttachmentsInfo> attachments_;
  Ref<IZoomList> zoom_list_;
};

using IZmpInfo = TZmpInfo;

}  // namespace zav
