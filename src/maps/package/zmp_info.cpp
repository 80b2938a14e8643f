/*
 * Reads a map package into a set of configuration objects, mostly with one Load function for each
 * object. The constructor finds params.txt and its PARAMS section, and LoadParams then fills the
 * members from them, with GUI texts, licence and zooms read afterwards. Missing keys take fixed
 * defaults or the program-wide ones in `services.defaults`. A missing section, a bad GUID or a
 * malformed value that raises ends the constructor, so no half-read package comes into being.
 * Optional parts, such as attachments and tile folders, are nil when absent.
 */
#include "maps/package/zmp_info.h"

#include "config/languages/translation.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "core/text/number_text.h"
#include "maps/config/map_setting.h"

namespace zav {
namespace {

TGUID LoadGUID(const IConfigDataProvider& section) {
  const std::string text = section.ReadString("GUID", "");
  if (text.empty()) throw EZmpGUIDError(Translate("Empty GUID"));
  // Text that cannot be parsed becomes the zero GUID, so one test refuses both that and a zero
  // GUID written out in full.
  const TGUID guid = TryStringToGUID(text).value_or(TGUID{});
  if (guid == TGUID{}) throw EZmpGUIDError(Format(Translate("Incorrect GUID: %0:s"), text));
  return guid;
}

// URLBase wins over DefURLBase, and without either the base is empty. The converter is the one
// that the tile storage gets too.
RequestBuilderValues LoadTileRequestBuilderConfig(const IConfigDataProvider& params, Ref<ICoordConverter> converter) {
  return {
      .url_base = params.ReadString("URLBase", params.ReadString("DefURLBase", "")),
      .request_head = ReadMultilineText(params, "RequestHead", ""),
      .coord_converter = std::move(converter),
      .use_downloader_in_script = params.ReadBool("IsUseDownloaderInScript", false),
      .proj4_args = params.ReadString("Proj4Args", ""),
  };
}

// "x,y"; anything else raises.
TPoint ParseSubRectSize(std::string_view text) {
  const std::vector<std::string_view> items = Split(text, ',');
  const auto side = [&](int index) {
    // Guards the access below, so "5", which has no second side, raises and does not read past the
    // end.
    list_rules::CheckIndex(index, items.size());
    // Sides are at least 1: "0,4" gives 1 by 4.
    return std::max(StrToInt(items[index]), 1);
  };
  return {side(0), side(1)};
}

// Only the connection limit falls back on the program's settings; the other defaults are fixed
// here. UseDwn is read again in LoadAbilities, and the two defaults must agree or a package
// without the key would get conflicting answers.
DownloaderValues LoadTileDownloaderConfig(const IConfigDataProvider& params, const IZmpConfig& defaults) {
  return {
      .inet = nullptr,
      .enabled = params.ReadBool("UseDwn", true),
      .allow_use_cookie = params.ReadBool("AllowUseCookie", false),
      .sleep = params.ReadInteger("Sleep", 0),
      .max_connect_to_server_count =
          params.ReadInteger("MaxConnectToServerCount", defaults.MaxConnectToServerCount.Get()),
      .ignore_content_type = params.ReadBool("IgnoreContentType", false),
      .content_type = params.ReadString("ContentType", "image/jpg"),
      .default_content_type = params.ReadString("DefaultContentType", "image/jpg"),
      .iterator_sub_rect_align = params.ReadInteger("IteratorSubRectAlign", 0),
      .iterator_sub_rect_size = ParseSubRectSize(params.ReadString("IteratorSubRectSize", "1,1")),
  };
}

// Absent numbers read as 0, which the config class takes as switched off. A package without these
// keys therefore gets a config with both steps off, and not nil.
Ref<ITilePostDownloadCropConfigStatic> LoadCropConfig(const IConfigDataProvider& params) {
  const auto number = [&](const char* key) { return params.ReadInteger(key, 0); };
  return MakeRef<TTilePostDownloadCropConfigStatic>(
      TRect{number("TileRLeft"), number("TileRTop"), number("TileRRight"), number("TileRBottom")},
      TTilePostDownloadCropConfigStatic::Cut{
          .count = {number("CutCountX"), number("CutCountY")},
          .size = {number("CutSizeX"), number("CutSizeY")},
          .tile = {number("CutTileX"), number("CutTileY")},
          .save_tne = params.ReadBool("CutSaveTne", false),
          .to_skip = params.ReadString("CutToSkip", ""),
      });
}

TileStorageSettings LoadStorageConfig(const IConfigDataProvider& params, const IZmpConfig& defaults,
                                      Ref<ICoordConverter> converter) {
  const int code = params.ReadInteger("CacheType", kCacheTypeDefault);
  // For a cache library code the package has no say in the extension: Ext is ignored, ".jpg" is
  // used and the storage is read-only. For other codes Ext is put in lower case and the full
  // abilities apply. The three memory cache numbers and UseMemCache fall back on the program's
  // settings.
  return {
      .CoordConverter = std::move(converter),
      .CacheTypeCode = code,
      .NameInCache = params.ReadString("NameInCache", ""),
      .TileFileExt = IsCacheLibraryCode(code) ? ".jpg" : LowerCase(params.ReadString("Ext", ".jpg")),
      .Abilities = IsCacheLibraryCode(code) ? kReadOnlyAbilities : kAllAbilities,
      .UseMemCache = params.ReadBool("UseMemCache", defaults.UseMemCache.Get()),
      .IsVersioned = params.ReadBool("VersionInCache", false),
      .TileCompressionMode = NormalizeTileCompressionMode(params.ReadInteger("TileCompressionMode", 0)),
      .MemCacheCapacity = params.ReadInteger("MemCacheCapacity", defaults.MemCacheCapacity.Get()),
      .MemCacheTTL = params.ReadInteger("MemCacheTTL", defaults.MemCacheTTL.Get()),
      .MemCacheClearStrategy = params.ReadInteger("MemCacheClearStrategy", defaults.MemCacheClearStrategy.Get()),
  };
}

AbilitiesValues LoadAbilities(const IConfigDataProvider& params) {
  return {params.ReadBool("asLayer", false), params.ReadBool("CanShowOnSmMap", true), params.ReadBool("UseDwn", true)};
}

Ref<IBinaryDataListStatic> LoadSubFolderFiles(const IConfigDataProvider& package, std::string_view name) {
  const Ref<IConfigDataProvider> folder = package.GetSubItem(name);
  if (!folder) return nullptr;
  const Ref<IStringListStatic> file_names = folder->ReadValuesList();
  std::vector<Ref<IBinaryData>> files;
  for (const std::string& file_name : *file_names) files.push_back(folder->ReadBinary(file_name));
  // An empty folder gives nil just as a missing one does, so a list that is returned has at least
  // one entry.
  return files.empty() ? nullptr : MakeRef<TBinaryDataListStatic>(std::move(files));
}

// `suffix` is the number that ends each key.
SubAttachment LoadSubAttachment(const IConfigDataProvider& section, const std::string& suffix,
                                const SubAttachment& defaults) {
  const std::string folder = section.ReadString("NameInCache" + suffix, defaults.name_in_cache);
  // An empty folder name stays empty and is not expanded into a path. The name may come from
  // `defaults`, where it has already been expanded.
  return {
      .name_in_cache = folder.empty() ? folder : ExpandFileName(folder),
      .enabled = section.ReadBool("Enabled" + suffix, defaults.enabled),
      .ext = LowerCase(section.ReadString("Ext" + suffix, defaults.ext)),
      .def_url_base = section.ReadString("DefUrlBase" + suffix, defaults.def_url_base),
      .content_type = section.ReadString("ContentType" + suffix, defaults.content_type),
  };
}

// Sub-attachment 0 is read from keys without a number and serves as the default for the rest. With
// MaxSubIndex=2, Ext=.jpg and Ext2=.png there are three items, with .jpg, .jpg and .png. A section
// that exists must have a valid GUID, or the whole package fails to load.
Ref<IMapAttachmentsInfo> LoadAttachmentsInfo(const IConfigDataProvider& ini, const ILanguageListStatic& languages) {
  const Ref<IConfigDataProvider> section = ini.GetSubItem("AttachmentsInfo");
  if (!section) return nullptr;
  TMapAttachmentsInfo::Values values{
      .guid = LoadGUID(*section),
      .names = ReadStringListByLanguage(languages, *section, "name", ""),
      .max_sub_index = section->ReadInteger("MaxSubIndex", 0),
      .parse_number_after = section->ReadString("ParseNumberAfter", ""),
      .use_dwn = section->ReadBool("UseDwn", false),
      .use_del = section->ReadBool("UseDel", false),
  };
  // The constructor of TMapAttachmentsInfo checks this as well, but only after the loop below
  // would have run up to an unchecked number.
  TMapAttachmentsInfo::CheckMaxSubIndex(values.max_sub_index);
  // Without a marker the item list stays empty, and look-ups by index then give empty values.
  if (!values.parse_number_after.empty()) {
    values.items.push_back(LoadSubAttachment(*section, "", {}));
    for (int index = 1; index <= values.max_sub_index; ++index) {
      // The reference to the first item is used only while the new item is being built, before
      // push_back can move the list.
      values.items.push_back(LoadSubAttachment(*section, Format("%d", index), values.items.front()));
    }
  }
  return MakeRef<TMapAttachmentsInfo>(std::move(values));
}

}  // namespace

// The order of the steps decides which error a broken package reports: params.txt first, then
// PARAMS, then the GUID.
TZmpInfo::TZmpInfo(const ZmpServices& services, std::string file_name, Ref<IConfigDataProvider> package, int map_number)
    : file_name_(std::move(file_name)), package_(std::move(package)) {
  const Ref<IConfigDataProvider> ini = package_->GetSubItem("params.txt");
  if (!ini) throw EZmpIniNotFound(Translate("Not found \"params.txt\" in zmp"));
  // Without a script service `script_helper_` is left unset, and loading goes on.
  if (services.scripts) {
    script_helper_ = services.scripts->CreateScriptHelper({ini, package_, package_->ReadString("::FileName", "")});
  }
  const Ref<IConfigDataProvider> params = ini->GetSubItem("PARAMS");
  if (!params) throw EZmpParamsNotFound(Translate("Not found PARAMS section in zmp"));

  LoadParams(services, *ini, params);
  gui_ = ReadZmpInfoGUI(services, *package_, *params, map_number);
  license_ = ReadStringByLanguage(*services.languages->GetLanguageList(), *params, "License", "");
  layer_z_order_ = params->ReadInteger("LayerZOrder", 0);
  // A list that is not valid, whatever its text, leaves `zoom_list_` as it was.
  if (const auto zooms = MakeRef<TZoomList>(params->ReadString("ZoomList", "")); zooms->GetIsValid())
    zoom_list_ = zooms;
}

// `converter_` must be set before the request and storage configs, which both take it. `package_`
// must be set as well, as the tile folders are read from the package itself and not from
// params.txt.
void TZmpInfo::LoadParams(const ZmpServices& services, const IConfigDataProvider& ini,
                          const Ref<IConfigDataProvider>& params) {
  guid_ = LoadGUID(*params);
  version_ = MakeRef<TMapVersionInfo>(params->ReadString("Version", ""), params->ReadBool("ShowPrevVersion", false));

  if (const Ref<IConfigDataProvider> view = ini.GetSubItem("ViewInfo")) {
    view_converter_ = services.coord_converters->GetCoordConverterByConfig(view);
  }
  converter_ = services.coord_converters->GetCoordConverterByConfig(params);
  // Covers both a missing ViewInfo section and one that gave no converter: the map is then viewed
  // with its own.
  if (!view_converter_) view_converter_ = converter_;

  request_ = MakeRef<TTileDownloadRequestBuilderConfigStatic>(LoadTileRequestBuilderConfig(*params, converter_));
  downloader_ = MakeRef<TTileDownloaderConfigStatic>(LoadTileDownloaderConfig(*params, *services.defaults));
  crop_ = LoadCropConfig(*params);
  storage_ = MakeRef<TSimpleTileStorageConfigStatic>(LoadStorageConfig(*params, *services.defaults, converter_));
  abilities_ = MakeRef<TMapAbilitiesConfigStatic>(LoadAbilities(*params));
  empty_tiles_ = LoadSubFolderFiles(*package_, "EmptyTiles");
  crop_empty_tiles_ = LoadSubFolderFiles(*package_, "CropEmptyTiles");
  ban_tiles_ = LoadSubFolderFiles(*package_, "BanTiles");
  // Takes the whole params.txt, because AttachmentsInfo is a section beside PARAMS and not inside
  // it.
  attachments_ = LoadAttachmentsInfo(ini, *services.languages->GetLanguageList());
  content_type_subst_ = MakeRef<TContentTypeSubstByList>(*params);
}

}  // namespace zav
