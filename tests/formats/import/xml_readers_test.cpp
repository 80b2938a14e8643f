/*
 * Feeds small hand-written documents to the vector readers and compares the items as text. The
 * strict reader follows the structure of KML and GPX, with styles and extra values when options
 * ask for them. The searching reader picks placemarks out of the text and passes over broken
 * parts. Both also read archives, where the choice of the entry is tested, and the JSON reader is
 * checked for input that it must refuse.
 */
#include "core/text/text_encoding.h"
#include "formats/kml/kml_string_loaders.h"
#include "formats/xml/xml_info_parser.h"
#include "formats/xml/xml_vector_objects.h"
#include "support/expect.h"
#include "support/test_data.h"
#include "vector/items_text.h"

namespace zav::test {
namespace {

// The element may have any name: the searching reader looks for the coordinates and accepts even
// an x around them.
std::string Line(const char* element, const char* coordinates) {
  return std::string("<") + element + "><coordinates>" + coordinates + "</coordinates></" + element + ">";
}

std::string Mark(const std::string& body) { return "<Placemark><name>m</name>" + body + "</Placemark>"; }

class XmlReaders : public testing::Test, protected VectorServices {
 protected:
  std::string Kml(const std::string& body) { return ItemsText(Load(*xml_, "<kml>" + body + "</kml>")); }

  // This reader gets no archive factory, as its tests pass plain XML. The archive test builds its
  // own.
  const Ref<IVectorDataLoader> xml_ = MakeRef<TXmlInfoSimpleParser>(factory, nullptr, counters);
  const Ref<IVectorDataLoader> search_ = MakeRef<TKmlInfoSimpleParser>(factory, nullptr);
};

TEST_F(XmlReaders, GeometriesCombineByTheirStructure) {
  const std::string ring =
      "<Polygon><outerBoundaryIs>" + Line("LinearRing", "0,0 1,0 1,1") + "</outerBoundaryIs></Polygon>";
  // The word that is no coordinate is skipped and the height 9 is dropped, leaving 1,2 3,4.
  const std::string line = Line("LineString", "1,2 abc 3,4,9");
  // One point makes no line, so this part disappears wherever it is used.
  const std::string stub = Line("LineString", "7,7");
  const std::string track = "<gx:Track><gx:coord>1 2 0</gx:coord><gx:coord>3 4</gx:coord></gx:Track>";
  // A line whose last point repeats the first becomes a polygon without the repeated point. Beside
  // an open line in a MultiGeometry the ring becomes part of a path, and its first point is added
  // again at the end to keep it closed.
  const std::pair<std::string, std::string> cases[] = {
      {Mark(Line("Point", "\n\t10,20\n") + line), "point 'm' 10,20; path 'm' 1,2 3,4"},
      {Mark(Line("LineString", "0,0 1,0 1,1 0,0")), "polygon 'm' 0,0 1,0 1,1"},
      {Mark("<MultiGeometry>" + line + ring + "</MultiGeometry>"), "path 'm' 1,2 3,4 / 0,0 1,0 1,1 0,0"},
      {Mark("<gx:MultiTrack>" + track + track + "</gx:MultiTrack>"), "path 'm' 1,2 3,4 / 1,2 3,4"},
      {Mark("<gx:coord>1 2</gx:coord><gx:coord>3 4</gx:coord><gx:coord>1 3</gx:coord>"), "path 'm' 1,2 3,4 1,3"},
      {Mark(stub) + Mark(stub + line + stub), "path 'm' 1,2 3,4"},
      {"<PhotoOverlay>" + Line("Point", "5,5") + "</PhotoOverlay>" + Mark(line), "path 'm' 1,2 3,4"},
      {"<NetworkLink>" + Mark(line) + "</NetworkLink>", "nil"}};
  for (const auto& [body, items] : cases) EXPECT_EQ(Kml(body), items) << body;
  // A collection inside a collection, or a placemark inside a placemark, raises instead of being
  // flattened.
  EXPECT_THROW(Kml(Mark("<MultiGeometry><MultiGeometry/></MultiGeometry>")), EXmlVectorObjectsMultiInMulti);
  EXPECT_THROW(Kml(Mark(Mark(""))), EXmlVectorObjectsMarkInMark);

  // Without multiple parts the same MultiGeometry splits into two items of the same name, and the
  // ring can be a polygon again. The setting stays in the shared factory, so this check comes
  // last.
  factory->GetConfig()->AllowMultiParts.Set(false);
  EXPECT_EQ(Kml(Mark("<MultiGeometry>" + line + ring + "</MultiGeometry>")),
            "path 'm' 1,2 3,4; polygon 'm' 0,0 1,0 1,1");
}

TEST_F(XmlReaders, EachGpxSegmentIsAnItemAndRoutesAreNone) {
  // The middle point has no longitude and an unreadable latitude. It is dropped and the points
  // around it are joined.
  const std::string segment = "<trkseg><trkpt lat='2' lon='1'/><trkpt lat='x'/><trkpt lat='4' lon='3'/></trkseg>";
  const std::string unsegmented =
      "<trk><name>u</name><trkpt lat='2' lon='1'/><trkpt lat='4' lon='3'/><trkpt lat='1' lon='3'/></trk>";
  // The waypoint without a longitude, the route and the empty segment give nothing. The two full
  // segments become separate items that share the track's name, and a track without segments is
  // one item.
  EXPECT_EQ(ItemsText(Load(*xml_, "<gpx><wpt lat='1'/><rte><rtept lat='1' lon='1'/></rte>" + unsegmented +
                                      "<trk><name>t</name>" + segment + "<trkseg/>" + segment + "</trk></gpx>")),
            "path 'u' 1,2 3,4 3,1; path 't' 1,2 3,4; path 't' 1,2 3,4");
}

TEST_F(XmlReaders, OptionsBringStylesAndExtraValues) {
  // Refuses to make any extra value, which forces the reader to keep the address in some other
  // way.
  struct NoParams : IMarkParamFactory {
    Ref<IMarkParam> CreateParam(const Ref<IMarkAttribute>&, std::string_view) const override { return nullptr; }
  };
  // Asks for styles, and leaves params null for the first load, so extra values have no factory
  // until it is set below.
  struct Options : IImportVectorDataOptions {
    bool GetImportAppearance() const override { return true; }
    Ref<IMarkParamFactory> GetMarkAttributesFactory() const override { return params; }
    Ref<IMarkAttributeList> GetMarkAttributes(MarkGeometryKind) const override { return nullptr; }
    Ref<IMarkParamFactory> params;
  };
  const auto options = MakeRef<Options>();
  const auto load = [&](const std::string& text) {
    return RefCast<IVectorDataExtendedList>(xml_->Load(TBinaryData::Create(text), nullptr, options, data_factory));
  };

  const auto track = load(
      "<gpx><trk><extensions><gpxx:TrackExtension><gpxx:DisplayColor>magenta</gpxx:DisplayColor></gpxx:TrackExtension>"
      "</extensions><trkseg><trkpt lat='2' lon='1'/></trkseg></trk></gpx>");
  // Magenta is full red and full blue, and the leading FF makes it opaque.
  EXPECT_EQ(track->GetAppearanceList()->GetItem(0)->GetAppearance().LineColor.Color, 0xFFFF00FF);

  options->params = MakeRef<NoParams>();
  const auto point =
      load("<kml>" +
           Mark("<description>d</description><address>here</address><Style><LineStyle><color>80112233</color>"
                "<width>3</width></LineStyle><IconStyle><scale>0.5</scale></IconStyle></Style>" +
                Line("Point", "1,2")) +
           "</kml>");
  // The address could not become an extra value, so it is appended to the description.
  EXPECT_EQ(point->GetItem(0)->GetDesc(), "d<br>address: here");
  TMarkAppearanceRecord expected;
  // KML orders a colour as alpha, blue, green, red, so 80112233 turns into 0x80332211 with alpha
  // first and then red.
  expected.LineColor = {0x80332211, true};
  expected.LineWidth = 3;
  // A scale of 1 stands for 64 pixels, so 0.5 gives 32.
  expected.MarkerSize = 32;
  EXPECT_EQ(point->GetAppearanceList()->GetItem(0)->GetAppearance(), expected);
}

TEST_F(XmlReaders, TheSearchingReaderPassesOverWhatItCannotUse) {
  // Besides a good point the text holds a placemark without geometry, one that starts with an
  // unreadable z, one with two sets of coordinates, of which the first is taken, and one that is
  // never closed.
  const std::string text = "<Placemark><name><![CDATA[<Дом>]]></name><description>&lt;b&gt;&amp;</description>" +
                           Line("Point", "1,2,3") + "</Placemark>" + Mark("") +
                           Mark(Line("x", "z, 0, 0\n1,0,5\t1,1 0,0")) + Mark(Line("x", "1,2 3,4") + Line("x", "5,6")) +
                           "<Placemark>" + Line("x", "9,9");
  // The same text in UTF-16 must give the same items, so the bytes are decoded before the search.
  for (const std::string& bytes : {text, EncodeText(text, TextEncoding::kUtf16BigEndian)}) {
    const auto items = Load(*search_, bytes);
    EXPECT_EQ(ItemsText(items), "point '<Дом>' 1,2; polygon 'm' 0,0 1,0 1,1; path 'm' 1,2 3,4");
    // The angle brackets are unescaped, but the ampersand stays as written.
    EXPECT_EQ(items->GetItem(0)->GetDesc(), "<b>&amp;");
  }
  // No bytes give no list at all, while a document without placemarks gives an empty one.
  EXPECT_FALSE(Load(*search_, ""));
  EXPECT_EQ(Load(*search_, "<kml/>")->GetCount(), 0);

  const auto kmz = MakeRef<TKmzInfoSimpleParser>(search_, MakeRef<TArchiveReadWriteFactory>(), counters);
  // The lake has lost its hole, as this reader takes one set of coordinates from a placemark.
  EXPECT_EQ(ItemsText(Load(*kmz, ReadData("formats/import/data/ogr.kmz")->Text())),
            "polygon 'Lake' 0,0 4,0 4,4; path 'Road' 1,2 3,4");
}

// Each entry is a document with one point named after the entry.
TEST_F(XmlReaders, AnArchiveGivesItsDocKmlElseItsFirstKmlElseItsFirstEntry) {
  const auto archives = MakeRef<TArchiveReadWriteFactory>();
  const auto zip = [&](std::initializer_list<std::string> names) {
    std::vector<uint8_t> bytes;
    const auto writer = archives->CreateZipWriterByStream(bytes);
    for (const std::string& name : names) {
      // The point carries the name of its entry, so the items tell which entry was read.
      const std::string kml = "<kml><Placemark><name>" + name + "</name>" + Line("Point", "1,2") + "</Placemark></kml>";
      writer->AddFile(TBinaryData::Create(kml), name, 0);
    }
    writer->Finish();
    return std::string(bytes.begin(), bytes.end());
  };
  // The extension is compared with case: B.KML does not count as KML, so the first entry is read
  // although it is named a.txt. An empty archive gives no list.
  const std::pair<std::string, std::string> cases[] = {
      {zip({"a.txt", "b.kml", "c.kml"}), "point 'b.kml' 1,2"},
      {zip({"a.kml", "doc.kml"}), "point 'doc.kml' 1,2"},
      {zip({"a.txt", "B.KML"}), "point 'a.txt' 1,2"},
      {zip({}), "nil"},
  };
  const auto xml = MakeRef<TXmlInfoSimpleParser>(factory, archives, counters);
  const auto search = MakeRef<TKmzInfoSimpleParser>(search_, archives, counters);
  for (const auto& [bytes, items] : cases) {
    EXPECT_EQ(ItemsText(Load(*xml, bytes)), items);
    EXPECT_EQ(ItemsText(Load(*search, bytes)), items);
  }

  // Without an archive factory the JSON reader gives no list for empty bytes, for a zip or for a
  // point without coordinates.
  for (const std::string& bytes : {std::string(), cases[0].first, std::string("{\"type\": \"Point\"}")}) {
    EXPECT_FALSE(Load(*MakeRef<TJSONInfoSimpleParser>(nullptr, counters), bytes));
  }
  // Here the archive can be opened, but the entry in it is KML and not JSON.
  EXPECT_FALSE(Load(*MakeRef<TJSONInfoSimpleParser>(archives, counters), cases[0].first));
}

}  // namespace
}  // namespace zav::test
