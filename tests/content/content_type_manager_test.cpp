/*
 * Checks how a content type table finds types by name or file extension and which converters it
 * offers between them. Most tests ask a ready-made manager for a converter and run an image or a
 * small archive through it, while the last one fills a table by hand to see how one registered
 * converter spreads to aliases. A pair without a converter yields null, whereas bad input given to
 * an existing converter throws.
 */
#include "content/content_type_manager_simple.h"
#include "imaging/pixels.h"
#include "support/expect.h"

namespace zav {
namespace {

Ref<IContentTypeManager> MakeManager() {
  return MakeRef<TContentTypeManagerSimple>(ContentTypeServices{.bitmap_codecs = test::Codecs()});
}

TEST(ContentTypes, AreFoundByTypeAndExtensionIgnoringCase) {
  const auto manager = MakeManager();
  const auto jpg = manager->GetInfoByExt(".JPG");
  const auto jpeg = manager->GetInfoByExt(".jpeg");
  EXPECT_EQ(manager->GetInfo("Image/PJPEG"), jpg);
  // The .jpeg entry has a content type of its own and does not count as compatible with the .jpg
  // entry.
  EXPECT_EQ(jpeg->GetContentType(), "image/jpg");
  EXPECT_FALSE(jpeg->IsCompatibleWith(*jpg));
  // Parameters after the semicolon do not get in the way of the lookup.
  EXPECT_TRUE(manager->GetInfo("image/png; mode=24bit")->IsCompatibleWith(*manager->GetInfoByExt(".png")));
  EXPECT_TRUE(manager->GetIsBitmapType("image/x-ms-bmp") && manager->GetIsBitmapExt(".gif"));
  EXPECT_FALSE(manager->GetIsVectorType("image/gif") || manager->GetIsVectorExt(".gif"));
  // An extension needs its leading dot, and an unknown type answers false instead of throwing.
  EXPECT_FALSE(manager->GetInfoByExt("jpg") || manager->GetIsBitmapType("text/html"));
}

TEST(ContentTypes, AliasesCopyAndOtherBitmapsAreRecoded) {
  const auto manager = MakeManager();
  const auto jpeg = test::ReadImage("baseline.jpg");
  EXPECT_EQ(manager->GetConverter("image/jpeg", "image/jpg")->Convert(jpeg), jpeg);
  const auto converter = manager->GetConverter("image/jpeg", "image/x-png");
  EXPECT_FALSE(converter->GetIsSimpleCopy());
  const auto png = converter->Convert(jpeg);
  // A PNG file starts with one byte that is not text, so the letters begin at index 1.
  EXPECT_EQ(png->Text().substr(1, 3), "PNG");
  // PNG loses nothing, so the pixels must equal the stored decoding of the same JPEG exactly.
  EXPECT_EQ(test::Distance(*test::Codecs()->CreatePngLoader()->Load(*png), *test::ReadImage("baseline.jpg.bgra")), 0);
  // The converter decodes by its declared source type, so PNG bytes fail here.
  EXPECT_THROW(converter->Convert(png), Exception);
  EXPECT_FALSE(manager->GetConverter("image/png", "application/json"));
}

TEST(ContentTypes, VectorDocumentsMoveInAndOutOfTheirArchive) {
  constexpr char kKml[] = "application/vnd.google-earth.kml+xml";
  constexpr char kKmz[] = "application/vnd.google-earth.kmz";
  const auto manager = MakeManager();
  for (const char* ext : {".kml", ".kmz", ".gpx", ".json"}) {
    // The extension test comes first, so the looked-up info is dereferenced only once the
    // extension is known to be a vector one.
    EXPECT_TRUE(manager->GetIsVectorExt(ext) && manager->GetIsVectorType(manager->GetInfoByExt(ext)->GetContentType()))
        << ext;
  }
  EXPECT_TRUE(manager->GetConverter(kKmz, kKmz)->GetIsSimpleCopy());
  EXPECT_FALSE(manager->GetConverter(kKml, "application/gpx+xml"));

  const TArchiveReadWriteFactory archives;
  const auto text = TBinaryData::Create("<kml/>");
  const auto packed = manager->GetConverter(kKml, kKmz)->Convert(text);
  const auto reader = archives.CreateZipReaderByStream(packed);
  EXPECT_EQ(reader->GetItemsCount(), 1);
  EXPECT_EQ(reader->GetItemByIndex(0).name, "doc.kml");
  EXPECT_EQ(reader->GetItemByIndex(0).data->Text(), "<kml/>");

  // The first entry counts, whatever its name.
  std::vector<uint8_t> bytes;
  const auto writer = archives.CreateZipWriterByStream(bytes);
  writer->AddFile(TBinaryData::Create("first"), "a.kml", 45000);
  writer->AddFile(TBinaryData::Create("second"), "doc.kml", 45000);
  // A ZIP archive ends with its directory, so the bytes are complete only after this call.
  writer->Finish();
  const auto unpack = manager->GetConverter(kKmz, kKml);
  EXPECT_EQ(unpack->Convert(TBinaryData::Create(std::string(bytes.begin(), bytes.end())))->Text(), "first");
  // Text that is no archive and an archive without entries both throw; neither becomes an empty
  // document.
  EXPECT_THROW(unpack->Convert(text), Exception);
  std::vector<uint8_t> empty;
  archives.CreateZipWriterByStream(empty)->Finish();
  EXPECT_THROW(unpack->Convert(TBinaryData::Create(std::string(empty.begin(), empty.end()))), Exception);
}

// Makes the registration calls of the base class public, so that a test can fill the table itself.
class OwnTable : public TContentTypeManagerBase {
 public:
  using TContentTypeManagerBase::AddConverter;
  using TContentTypeManagerBase::AddType;
  using TContentTypeManagerBase::DeriveConverters;
};

TEST(ContentTypes, ASpecialConverterServesTheAliasesToo) {
  // A null loader or saver marks a direction the type can't serve, so the one possible conversion
  // is from readable to writable.
  const auto readable = MakeRef<TContentTypeInfoBitmap>("a", ".a", test::Codecs()->CreatePngLoader(), nullptr);
  const auto writable = MakeRef<TContentTypeInfoBitmap>("b", ".b", nullptr, test::Codecs()->CreateBmpSaver());
  const auto special = MakeRef<TContentConverterBitmap>(readable, writable);
  const auto table = MakeRef<OwnTable>();
  table->AddType(readable, {"a", "a2"});
  table->AddType(writable, {"b", "b2"});
  table->AddConverter(special);
  // Spreads what was registered over the aliases: the converter given for a and b now also serves
  // a2 to b2.
  table->DeriveConverters();
  EXPECT_EQ(table->GetConverter("a2", "b2"), special);
  EXPECT_FALSE(table->GetConverter("b", "a"));
  EXPECT_THROW(table->AddType(readable, {}), Exception);
  // Each pair breaks one side: writable has no loader as a source, and readable has no saver as a
  // target.
  EXPECT_RAISES(MakeRef<TContentConverterBitmap>(writable, writable), Exception, "Can't load bitmap from source type");
  EXPECT_RAISES(MakeRef<TContentConverterBitmap>(readable, readable), Exception, "Can't save bitmap to target type");
}

}  // namespace
}  // namespace zav
