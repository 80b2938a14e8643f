/*
 * Runs the importer on files, on data in memory and on plain text, and checks what reaches the
 * target. The importer picks a reader by the extension of the name, unpacks where needed and hands
 * the items to Target, which writes them down as text and can refuse them. The sample files were
 * made by other programs, so the readers are not tested just against our own writers.
 */
#include "formats/import/import_by_file_ext.h"

#include "archive/compression.h"
#include "archive/decoded_size.h"
#include "formats/import/photo_metadata.h"
#include "support/expect.h"
#include "support/test_data.h"
#include "vector/items_text.h"

namespace zav::test {
namespace {

using testing::HasSubstr;

// Stands in for the part that stores imported items. It notes the name, whether it was a
// photograph and the items, and its answer decides whether the importer counts the import as done.
struct Target : IImportTarget {
  Ref<IInterface> ImportItems(const Ref<IVectorDataItemList>& list, const Ref<IImportConfig>&, bool is_photo,
                              const std::string& name) override {
    seen += name + (is_photo ? " (photo): " : ": ") + ItemsText(list) + '\n';
    last = list;
    // A null answer means that nothing was imported, which makes the importer go on to the next
    // document of a text.
    return answers ? list : nullptr;
  }

  bool answers = true;
  std::string seen;
  Ref<IVectorDataItemList> last;
};

// VectorServices is a base and not a member, so its factories and counters exist before importer_
// is built from them.
class Import : public testing::Test, protected VectorServices {
 protected:
  // Returns a copy of what the target saw, so several calls can be joined in one expression
  // although each clears the record first.
  std::string File(const std::string& name) {
    target_.seen.clear();
    importer_.ProcessImportFile({target_}, DataPath("formats/" + name));
    return target_.seen;
  }

  Target target_;
  const TImportByFileExt importer_{{[] { return MakeRef<TValueToStringConverter>(0, true, 5, 0, "."); }, data_factory,
                                    factory, MakeRef<TArchiveReadWriteFactory>(), counters}};
};

// The expected points and names are those that data/make.sh gave to the tools.
TEST_F(Import, ReadsWhatOtherProgramsWrote) {
  const std::string gpx = ": point 'Дом & сад' 37.25,55.5; path 'Walk' 37.5,55.5 37.75,55.625 -2.5,-1.25\n";
  // The slash separates the polygon's outer ring from the hole in it.
  const std::string kml = ": polygon 'Lake' 0,0 4,0 4,4 / 2,1 3,1 3,2; path 'Road' 1,2 3,4\n";
  EXPECT_EQ(File("import/data/gpsbabel.GPX"), "gpsbabel.GPX" + gpx);
  EXPECT_EQ(File("import/data/gpsbabel.gpx.gz"), "gpsbabel.gpx.gz" + gpx);
  EXPECT_EQ(File("import/data/ogr.kml"), "ogr.kml" + kml);
  EXPECT_EQ(File("import/data/ogr.kmz"), "ogr.kmz" + kml);
  EXPECT_THAT(File("text/data/gpsbabel.plt"), HasSubstr("Morning walk"));

  // Names with an extension that has no reader, and a photograph that is missing, give no items
  // and raise nothing. A missing track does raise.
  EXPECT_EQ(File("a.kml.gz") + File("a.jpeg") + File("missing.jpg"), "");
  EXPECT_THROW(File("missing.gpx"), platform::SystemError);
  EXPECT_THROW(File("missing.gpx.gz"), Exception);
}

// A long track or a large area unpacks to more than a tile may. Mostly a comment, which the reader passes over fast.
std::string Document(std::string_view items, std::string_view end, size_t size) {
  std::string document = "<?xml version='1.0'?>" + std::string(items) + "<!--";
  // Leaves room for the end and the three characters that close the comment, so the document has
  // exactly the requested size. This lets the test below go one byte over the limit.
  document.resize(size - end.size() - 3, ' ');
  return document + "-->" + std::string(end);
}

TEST_F(Import, PackedFilesUnpackPastTheCeilingOfTilesUpToTheirOwn) {
  const auto gz = [&](const std::string& document) {
    return importer_.ProcessImportData({target_}, "track.gpx.gz", CompressTileData(AsBytes(document), kCompressGzip));
  };
  const auto kmz = [&](const std::string& document) {
    std::vector<uint8_t> archive;
    const auto writer = MakeRef<TArchiveReadWriteFactory>()->CreateZipWriterByStream(archive);
    writer->AddFile(TBinaryData::Create(document), "doc.kml", 45000.5);
    // Must come before the bytes are read, since a zip archive ends with its directory.
    writer->Finish();
    return importer_.ProcessImportData({target_}, "area.kmz", TBinaryData::Create(AsText(archive)));
  };
  const auto gpx = [](size_t size) {
    return Document("<gpx><wpt lat='2' lon='1'><name>A</name></wpt>", "</gpx>", size);
  };
  const auto kml = [](size_t size) {
    return Document("<kml><Placemark><name>B</name><Point><coordinates>3,4</coordinates></Point></Placemark>", "</kml>",
                    size);
  };
  // One MiB above the ceiling for tiles and still below the one for imports, which the next line
  // makes sure of.
  constexpr size_t kLarge = kMaxDecodedSize + (1 << 20);
  static_assert(kLarge < kMaxImportedSize);

  EXPECT_TRUE(gz(gpx(kLarge)));
  EXPECT_TRUE(kmz(kml(kLarge)));
  EXPECT_EQ(target_.seen, "track.gpx.gz: point 'A' 1,2\narea.kmz: point 'B' 3,4\n");

  target_.seen.clear();
  // One byte too many raises, and the target must not have seen even the point at the start of the
  // document.
  EXPECT_RAISES(gz(gpx(kMaxImportedSize + 1)), Exception, "too large, more than 64 MiB unpacked");
  EXPECT_RAISES(kmz(kml(kMaxImportedSize + 1)), Exception, "too large, more than 64 MiB unpacked");
  EXPECT_EQ(target_.seen, "");
}

TEST_F(Import, ATextIsTriedDocumentByDocumentUntilTheTargetAnswers) {
  // Two documents lie between stray words, and a third start breaks off at the end. The first
  // names UTF-8 as its encoding although the text is UTF-16, and its letter must still come
  // through.
  constexpr std::u16string_view kText =
      u"x<?xml version='1.0' encoding='UTF-8'?><gpx><wpt lat='2' lon='1'><name>Я</name></wpt></gpx> and "
      u"<?xml version='1.0'?><kml><Placemark><Point><coordinates>3,4</coordinates></Point></Placemark></kml><?xml";
  EXPECT_TRUE(importer_.ProcessImportText({target_}, kText));
  // Takes the record and empties it for the second run. The second document is absent because the
  // target accepted the first.
  EXPECT_EQ(std::exchange(target_.seen, ""), ": point 'Я' 1,2\n");
  // With every answer null both documents are tried, the broken third adds nothing, and the result
  // is null.
  target_.answers = false;
  EXPECT_FALSE(importer_.ProcessImportText({target_}, kText));
  EXPECT_EQ(target_.seen, ": point 'Я' 1,2\n: point '' 3,4\n");
}

TEST_F(Import, APhotographBecomesADescribedPlacemark) {
  // The description writes elevation and version with the system's decimal separator, and the date
  // in its formats, so the expected text is built from the same settings. The coordinates keep a
  // point.
  const std::string point = platform::DecimalSeparator();
  EXPECT_EQ(File("import/data/photo.jpg"),
            "photo.jpg (photo): point 'photo.jpg 2013-08-29 14:05:09.250' -2.25,-48.5\n");
  // Latitude comes first in the description, while the item above lists longitude first.
  EXPECT_EQ(
      target_.last->GetItem(0)->GetDesc(),
      "Tags: a; b; <br>\r\nLocation: , , Springfield, <br>\r\n<br>\r\nCoordinates: [ -48.500000° -2.250000° ]<br>\r\n"
      "Elevation: -152" +
          point + "00<br>\r\nGPS Version:2" + point + "20<br>\r\nCamera: Acme One<br>\r\nDate: " +
          platform::ShortDateText(2013, 8, 29) + ' ' + platform::LongTimeText(14, 5, 9) +
          "<br>\r\nWindows Tags: Море<br>\r\nAuthor: Ann<br>\r\n<img width=50% height=50% src=\"" +
          DataPath("formats/import/data/photo.jpg") + "\">");

  const auto photo = ReadData("formats/import/data/photo.jpg");
  // Metadata cut off after 120 bytes must give no position instead of failing.
  EXPECT_FALSE(ReadPhotoMetadata(photo->Bytes().first(120)).position);
}

}  // namespace
}  // namespace zav::test
