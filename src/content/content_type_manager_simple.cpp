#include "content/content_type_manager_simple.h"

#include "core/exception.h"

namespace zav {
namespace {

constexpr uint8_t kJpegQuality = 85;
constexpr uint8_t kPngWithAlpha = 2;
constexpr int kPngCompressionLevel = 2;

}  // namespace

TContentTypeManagerSimple::TContentTypeManagerSimple(const ContentTypeServices& services) {
  Assert(services.bitmap_codecs && services.counters);
  const Counters load = services.counters->CreateAndAddNewSubList("TileLoad");
  const Counters save = services.counters->CreateAndAddNewSubList("TileSave");
  AddBitmapTypes(*services.bitmap_codecs, load, save);
  DeriveConverters();
}

void TContentTypeManagerSimple::AddBitmapTypes(const IBitmapTileSaveLoadFactory& codecs, const Counters& load,
                                               const Counters& save) {
  using Info = TContentTypeInfoBitmap;
  const auto jpeg_loader = codecs.CreateJpegLoader(load);
  const auto jpeg_saver = codecs.CreateJpegSaver(kJpegQuality, save);
  AddType(MakeRef<Info>("image/jpg", ".jpg", jpeg_loader, jpeg_saver), {"image/jpg", "image/jpeg", "image/pjpeg"});
  AddType(MakeRef<Info>("image/jpg", ".jpeg", jpeg_loader, jpeg_saver), {});
  AddType(MakeRef<Info>("image/png", ".png", codecs.CreatePngLoader(load),
                        codecs.CreatePngSaver(kPngWithAlpha, kPngCompressionLevel, save)),
          {"image/png", "image/x-png", "image/png; mode=24bit"});
  AddType(MakeRef<Info>("image/gif", ".gif", codecs.CreateGifLoader(load), codecs.CreateGifSaver(save)), {"image/gif"});
  AddType(MakeRef<Info>("image/bmp", ".bmp", codecs.CreateBmpLoader(load), codecs.CreateBmpSaver(save)),
          {"image/bmp", "image/x-ms-bmp", "image/x-windows-bmp"});
}

}  // namespace zav
