/*
 * Runs the XML parser over documents, most of them held in memory, and checks what its callback
 * receives. Walk feeds a text to the parser, and Closed builds on it by copying the record of each
 * element at its close stage, so children come before their parents and the root comes last. The
 * tests then look at the order of stages, the values folded into GPX and KML records, encodings,
 * the choice of document kind, and the errors raised for refused input.
 */
#include "xml/xml_walker.h"

#include "core/text/text_encoding.h"
#include "support/expect.h"
#include "support/temp_folder.h"

namespace zav {
namespace {

using Data = TKYRGPS_XML_PARSER_DATA;
using State = TKYRGPS_XML_PARSER_STATE;

// The empty name offers no extension to go by, so the root element decides between GPX, KML and
// other documents.
void Walk(std::string_view text, const TKYRGPS_XML_PARSER_CALLBACK& callback) {
  ParseXmlDocument("", callback, {.read_track_extensions = true, .read_garmin_track_extension = true},
                   TBinaryData::Create(text));
}

// The records of a document's elements, in the order in which they close.
template <class Record>
std::vector<Record> Closed(std::string_view text) {
  // The record is copied during the call. std::get throws when the document turns out to be of
  // another kind than the test asks for.
  std::vector<Record> records;
  Walk(text, [&](Data& data, State& state) {
    if (state.stage == XmlStage::kClose) records.push_back(std::get<Record>(data.record));
  });
  return records;
}

TEST(XmlWalker, TheCallbackSteersTheStages) {
  // Sets one flag at one element and stage, and logs each call as the last letter of the element's
  // name and the stage number: x is gpx, k is trk, t is wpt. The member pointer picks the flag.
  const auto trace = [](GpxElement at, XmlStage stage, bool State::*word) {
    std::string calls;
    Walk("<?xml version='1.0'?><gpx><trk><trkseg/></trk><wpt/></gpx>", [&](Data& data, State& state) {
      calls += kGpxElementNames[static_cast<int>(data.gpx().kind)].back() + std::to_string(int(state.stage)) + ' ';
      if (data.gpx().kind == at && state.stage == stage) state.*word = true;
    });
    return calls;
  };
  // An element that was opened is closed whatever the flag: skip_rest gives k0 k4, without
  // attributes or children. With skip_child, gpx still gets stages 2 and 3 for both children,
  // which get no calls themselves. After abort the open elements close, but wpt is never reached.
  EXPECT_EQ(trace(GpxElement::kTrk, XmlStage::kOpen, &State::skip_rest), "x0 x1 x2 k0 k4 x3 x2 t0 t1 t4 x3 x4 ");
  EXPECT_EQ(trace(GpxElement::kGpx, XmlStage::kBeforeChild, &State::skip_child), "x0 x1 x2 x3 x2 x3 x4 ");
  EXPECT_EQ(trace(GpxElement::kTrk, XmlStage::kAttributes, &State::abort), "x0 x1 x2 k0 k1 k4 x3 x4 ");
}

TEST(XmlWalker, FoldsGpxValues) {
  const auto records = Closed<GpxData>(R"(<gpx><trk><name>Day <!-- c -->one<![CDATA[ <b>]]></name>
    <extensions><gpxx:TrackExtension><gpxx:DisplayColor>Red</gpxx:DisplayColor></gpxx:TrackExtension></extensions>
    <trkpt lat="55.5" lon="-37.25"><ele>12.5</ele><time>1970-01-01T06:00:00Z</time><speed>10</speed><fix>dgps</fix>
      <sat>0</sat><hdop>x</hdop><magvar>3</magvar></trkpt>
    <trkpt lat="1"><extensions><zavx:speed_kmh>10</zavx:speed_kmh><zavx:vspeed_ms>-2</zavx:vspeed_ms>
      <zavx:sats_info>GP,</zavx:sats_info></extensions></trkpt></trk></gpx>)");
  // Two trkpt, then trk, then gpx. Elements such as name and ele are folded into their parent and
  // make no record.
  ASSERT_EQ(records.size(), 4u);
  // A plain speed is in metres per second, so 10 becomes 36 km/h, while speed_kmh below is taken
  // as it is. A sat of 0 and an unreadable hdop count as absent.
  TGPSPositionRecord first{.PositionLon = -37.25,
                           .PositionLat = 55.5,
                           .Altitude = 12.5,
                           .Speed_KMH = 36,
                           .NavMode = 'D',
                           .FixDimension = 3,
                           .MagVar = 3,
                           .MagVarDir = 'N',
                           .PositionOK = true};
  // Days count from 1899-12-30: 1970-01-01 is 25569, and six hours add 0.25.
  first.SetDateTime(25569.25);
  EXPECT_EQ(records[0].position, first);
  EXPECT_FALSE(records[0].Has(GpxValue::kSat) || records[0].Has(GpxValue::kHdop));
  // A latitude without a longitude leaves the whole position unset.
  EXPECT_EQ(records[1].position, (TGPSPositionRecord{.Speed_KMH = 10, .VSpeed_MS = -2, .VSpeedOK = true}));
  EXPECT_EQ(records[1].own_texts[GpxOwnText::kSatsInfo], "GP,");
  EXPECT_EQ(records[2].track_texts[GpxTrackText::kName], "Day one <b>");
  EXPECT_EQ(records[2].display_color, "Red");
}

TEST(XmlWalker, FoldsKmlStylesByTheirElement) {
  const auto records = Closed<KmlData>(R"(<kml><IconStyle><scale>1.5</scale><color>ff0000aa</color><Scale/></IconStyle>
    <LabelStyle><scale>1.5</scale><color>80112233</color><width>2.5</width></LabelStyle>
    <gx:coord> 37.5 55.25 100</gx:coord></kml>)");
  ASSERT_EQ(records.size(), 5u);
  // The capitalised Scale is an element of its own and closes inside IconStyle. The lower-case
  // scale is folded into the style, so names are matched by case.
  EXPECT_EQ(records[0].kind, KmlElement::kScale);
  EXPECT_EQ(records[1].style.icon_scale, 1.5);
  EXPECT_EQ(records[1].style.line_color, 0xFF0000AA);
  // The same 1.5 stays 1.5 for an icon but is stored as 21 for a label. The width is dropped,
  // because it stands in LabelStyle.
  EXPECT_EQ(records[2].style.label_scale, 21);
  EXPECT_EQ(records[2].style.label_color, 0x80112233);
  EXPECT_EQ(records[2].style.width, std::nullopt);
  EXPECT_EQ(records[3].coord, (TDoublePoint{37.5, 55.25}));
}

TEST(XmlWalker, DescribesEveryNodeOfOtherDocuments) {
  const auto records = Closed<OtherXmlData>("<a xmlns:p='urn:p'><p:b>text</p:b></a>");
  // The text node has a record too, and closes before b and a.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].value, "text");
  EXPECT_EQ(records[1].local_name + ' ' + records[1].namespace_uri, "b urn:p");
}

TEST(XmlWalker, ReadsUtf16AndDeclaredCodePages) {
  // The encoded text begins with a two-byte order mark. substr(2) removes it, so the second case
  // must be recognised without one.
  const std::string utf16 = EncodeText("<kml><name>Дом</name></kml>", TextEncoding::kUtf16LittleEndian);
  for (const std::string& bytes :
       {utf16, utf16.substr(2),
        std::string("<?xml version='1.0' encoding='Windows-1251'?><kml><name>\xC4\xEE\xEC</name></kml>")}) {
    EXPECT_EQ(Closed<KmlData>(bytes).at(0).texts[KmlText::kName], "Дом");
  }
}

TEST(XmlWalker, TheExtensionOfAFileDecidesItsKind) {
  const test::TempFolder folder;
  const auto calls = [&](const char* name) {
    int count = 0;
    ParseXmlDocument(folder.Write(name, "<gpx/>"), [&](Data&, State&) { ++count; });
    return count;
  };
  // The three calls are open, attributes and close. Under the name a.kml the same gpx root yields
  // none.
  EXPECT_EQ(calls("地図.GPX"), 3);
  EXPECT_EQ(calls("a.kml"), 0);
  EXPECT_EQ(calls("a.txt"), 0);
}

TEST(XmlWalker, RefusesHostileAndBrokenDocuments) {
  // So many levels must end in an error instead of exhausting the stack.
  std::string deep = "<kml>";
  for (int i = 0; i < 100000; ++i) deep += "<Folder>";
  for (int i = 0; i < 100000; ++i) deep += "</Folder>";
  const std::pair<std::string, const char*> cases[] = {
      {"<kml>\n<Folder></kml>", "\r\nLine: 2\r\n<Folder></kml>"},
      {"", "Line: 1"},
      {"<kml>\xC4</kml>", "Invalid character"},
      {deep + "</kml>", "nested too deeply"},
      {"<!DOCTYPE kml [<!ENTITY e SYSTEM 'file:///c:/secret'>]><kml><name>&e;</name></kml>", "Entity"}};
  for (const auto& bad : cases) EXPECT_RAISES(Closed<KmlData>(bad.first), EKYRGPS_Error_Loading_XML, bad.second);
}

}  // namespace
}  // namespace zav
