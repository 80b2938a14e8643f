/*
 * Builds the table of tile formats: JPEG, PNG, GIF and BMP as bitmaps, then KML, KMZ, GPX and JSON
 * as vectors. The constructor makes separate counter lists for loading and saving, hands them to
 * the codecs and parsers, and registers the types. The converters between KML and KMZ follow, and
 * derivation runs at the end because it sees only what is already registered.
 */
#include "content/content_type_manager_simple.h"

#include "content/content_type_info_vector.h"
#include "core/exception.h"
#include "formats/kml/kml_string_loaders.h"
#include "formats/xml/xml_info_parser.h"

namespace zav {
namespace {

constexpr uint8_t kJpegQuality = 85;
constexpr uint8_t kPngWithAlpha = 2;
constexpr int kPngCompressionLevel = 2;

// Between a document and the zip archive that holds it.
class TContentConverterByArchive : public IContentConverter {
 public:
  TContentConverterByArchive(Ref<IContentTypeInfoBasic> source, Ref<IContentTypeInfoBasic> target,
                             Ref<IArchiveReadWriteFactory> archives)
      : IContentConverter(std::move(source), std::move(target)), archives_(std::move(archives)) {}

 protected:
  const Ref<IArchiveReadWriteFactory> archives_;
};

class TContentConverterKmz2Kml final : public TContentConverterByArchive {
 public:
  using TContentConverterByArchive::TContentConverterByArchive;

  // The first entry, whatever its name. An archive without one raises.
  Ref<IBinaryData> Convert(const Ref<IBinaryData>& data) const override {
    Ref<IBinaryData> document = archives_->CreateZipReaderByStream(data)->GetItemByIndex(0).data;
    if (!document) throw EArchiveError("The archive holds no document");
    return document;
  }
};

class TContentConverterKml2Kmz final : public TContentConverterByArchive {
 public:
  using TContentConverterByArchive::TContentConverterByArchive;

  // Packs the document in memory as the single entry doc.kml, stamped with the current local time.
  Ref<IBinaryData> Convert(const Ref<IBinaryData>& data) const override {
    // Declared before the writer, so that it outlives the object that fills it.
    std::vector<uint8_t> bytes;
    const Ref<IArchiveWriter> zip = archives_->CreateZipWriterByStream(bytes);
    zip->AddFile(data, "doc.kml", platform::LocalNow());
    // A zip archive ends with its central directory, so the bytes are handed over only after this
    // call.
    zip->Finish();
    return TBinaryDataByMemStream::CreateWithOwnedStream(std::move(bytes));
  }
};

}  // namespace

TContentTypeManagerSimple::TContentTypeManagerSimple(const ContentTypeServices& services) {
  Assert(services.bitmap_codecs && services.counters);
  const Counters load = services.counters->CreateAndAddNewSubList("TileLoad");
  const Counters save = services.counters->CreateAndAddNewSubList("TileSave");
  AddBitmapTypes(*services.bitmap_codecs, load, save);
  AddVectorTypes(services, load);
  DeriveConverters();
}

void TContentTypeManagerSimple::AddBitmapTypes(const IBitmapTileSaveLoadFactory& codecs, const Counters& load,
                                               const Counters& save) {
  using Info = TContentTypeInfoBitmap;
  const auto jpeg_loader = codecs.CreateJpegLoader(load);
  const auto jpeg_saver = codecs.CreateJpegSaver(kJpegQuality, save);
  // The three MIME types share one info whose own type is image/jpg, which makes conversions
  // between them plain copies.
  AddType(MakeRef<Info>("image/jpg", ".jpg", jpeg_loader, jpeg_saver), {"image/jpg", "image/jpeg", "image/pjpeg"});
  // AddType files an info under a single extension, so .jpeg needs a second info, with the same
  // loader and saver. Its list is empty because the MIME types are already taken and registering
  // them again would raise.
  AddType(MakeRef<Info>("image/jpg", ".jpeg", jpeg_loader, jpeg_saver), {});
  AddType(MakeRef<Info>("image/png", ".png", codecs.CreatePngLoader(load),
                        codecs.CreatePngSaver(kPngWithAlpha, kPngCompressionLevel, save)),
          {"image/png", "image/x-png", "image/png; mode=24bit"});
  AddType(MakeRef<Info>("image/gif", ".gif", codecs.CreateGifLoader(load), codecs.CreateGifSaver(save)), {"image/gif"});
  AddType(MakeRef<Info>("image/bmp", ".bmp", codecs.CreateBmpLoader(load), codecs.CreateBmpSaver(save)),
          {"image/bmp", "image/x-ms-bmp", "image/x-windows-bmp"});
}

void TContentTypeManagerSimple::AddVectorTypes(const ContentTypeServices& services, const Counters& load) {
  // Registers a vector type under its one MIME type and returns the info, which the KML and KMZ
  // converters need as source and target.
  const auto add = [this](const char* type, const char* extension, const Ref<IVectorDataLoader>& loader) {
    auto info = MakeRef<TContentTypeInfoVector>(type, extension, loader);
    AddType(info, {type});
    return info;
  };
  const auto& items = services.vector_items;
  const auto kml = add("application/vnd.google-earth.kml+xml", ".kml", MakeRef<TKmlInfoSimpleParser>(items, load));
  // Only the outer parser receives the counters. The KML parser passed to it gets nil, so that one
  // KMZ tile is not entered in them twice.
  const auto kmz =
      add("application/vnd.google-earth.kmz", ".kmz",
          MakeRef<TKmzInfoSimpleParser>(MakeRef<TKmlInfoSimpleParser>(items, nullptr), services.archives, load));
  add("application/gpx+xml", ".gpx", MakeRef<TXmlInfoSimpleParser>(items, nullptr, load));
  add("application/json", ".json", MakeRef<TJSONInfoSimpleParser>(nullptr, load));
  // Derivation recodes bitmaps only, so the way between KML and KMZ is registered by hand, once
  // for each direction.
  AddConverter(MakeRef<TContentConverterKmz2Kml>(kmz, kml, services.archives));
  AddConverter(MakeRef<TContentConverterKml2Kmz>(kml, kmz, services.archives));
}

}  // namespace zav
