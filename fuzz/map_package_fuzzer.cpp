// The input is the "params.txt" of a package. It also serves as the user's settings and as a response header.
#include "config/ini/ini_provider.h"
#include "content/content_type_manager_simple.h"
#include "maps/config/download_config.h"
#include "maps/config/gui_config.h"
#include "maps/config/request_builder_config.h"
#include "maps/download/download_result.h"
#include "maps/package/zmp_info.h"

namespace zav {
namespace {

// A package with one item in it. The input is parsed once, in the constructor, and each request
// for "params.txt" returns that same provider; any other name gets null, as if the package lacked
// it.
class Package final : public EmptyProvider {
 public:
  explicit Package(std::string_view params) : params_(MakeRef<TConfigDataProviderByIniFile>(IniFile(params))) {}

  Ref<IConfigDataProvider> GetSubItem(std::string_view name) const override {
    return name == "params.txt" ? params_ : nullptr;
  }

 private:
  const Ref<IConfigDataProvider> params_;
};

ZmpServices MakeServices() {
  const auto bitmaps = MakeRef<TBitmap32StaticFactorySimple>();
  return {.defaults = MakeRef<TZmpConfig>(),
          .languages = MakeRef<TLanguageManager>("no languages"),
          .coord_converters = MakeRef<TCoordConverterFactorySimple>(),
          .archives = nullptr,
          .content_types = MakeRef<TContentTypeManagerSimple>(
              ContentTypeServices{.bitmap_codecs = MakeRef<TBitmapTileSaveLoadFactory>(bitmaps)}),
          .bitmaps = bitmaps};
}

void Read(std::string_view text) {
  // Built on the first input and kept for all later ones, so only the package and what is read
  // from it are new each time.
  static const ZmpServices kServices = MakeServices();
  const auto package = MakeRef<Package>(text);
  const auto zmp = MakeRef<TZmpInfo>(kServices, "fuzz.zmp", package, 0);
  zmp->GetTilePostDownloadCropConfig()->IsCutTileToSkip({1, 1}, zmp->GetTilePostDownloadCropConfig()->GetCutCount());

  const auto section = package->GetSubItem("params.txt")->GetSubItem("PARAMS");
  // The same section is read a second time, now as user settings over the defaults that the
  // package has just supplied.
  MakeRef<TMapTypeGUIConfig>(kServices.languages, zmp->GetGUI())->ReadConfig(section);
  MakeRef<TTileDownloadRequestBuilderConfig>(zmp->GetTileDownloadRequestBuilderConfig())->ReadConfig(section);
}

}  // namespace
}  // namespace zav

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(zav::AsText({data, size}));
  // This stands outside IgnoreErrors, so arbitrary header text must not make it throw, whereas a
  // package may be rejected with an exception below.
  zav::MakeRef<zav::TDownloadResultOk>(nullptr, zav::ServerRespond{200, text}, "", nullptr)->GetIsGzip();
  zav::IgnoreErrors([&] { zav::Read(text); });
  return 0;
}
