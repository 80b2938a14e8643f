/*
 * Reads vector tiles by plain text search. The KML loader decodes the bytes, cuts out one
 * Placemark after another, and turns the coordinates of each into a point, path or polygon, with
 * one point buffer reused for the whole document. The KMZ loader unpacks a document and hands it
 * to the KML loader it was given, while the JSON loader produces no items. Each load is timed by
 * counters made in the constructors.
 */
#include "formats/kml/kml_string_loaders.h"

#include "core/text/number_text.h"
#include "core/text/text.h"
#include "core/text/text_encoding.h"
#include "vector/streams/point_pools.h"

namespace zav {
namespace {

constexpr size_t kNone = std::string_view::npos;

// The cast matters where char is signed: bytes of UTF-8 letters from 0x80 up would be negative and
// count as blank.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string CleanKmlName(std::string_view text) {
  constexpr std::string_view kCdata = "<![CDATA[";
  // Text around a CDATA section is dropped, so " <![CDATA[Mill]]> " gives "Mill". If the end mark
  // is missing, all after the start mark is kept.
  if (const size_t start = text.find(kCdata); start != kNone) {
    text.remove_prefix(start + kCdata.size());
    text = text.substr(0, text.find("]]>"));
  }
  return Utf8OrAnsiToUtf8(text);
}

std::string CleanKmlDescription(std::string_view text) {
  // Only these two entities are replaced, so that escaped HTML works as markup: "&lt;b&gt;"
  // becomes "<b>".
  return ReplaceAll(ReplaceAll(CleanKmlName(text), "&lt;", "<"), "&gt;", ">");
}

// The character that stops the search stays at the front of `text`, and the caller decides whether
// to drop it. With no match everything is taken.
template <class Stop>
std::string_view TakeUntil(std::string_view& text, Stop stop) {
  const std::string_view taken(text.begin(), std::ranges::find_if(text, stop));
  text.remove_prefix(taken.size());
  return taken;
}

// Reads "longitude,latitude[,altitude]" tuples parted by blanks. In "30.5,50.25,7 31,51" the comma
// ends 30.5, the next comma ends 50.25, ",7" is skipped up to the blank, and the second tuple
// starts there.
void ParseKmlCoordinates(std::string_view text, IDoublePointsAggregator& points) {
  for (;;) {
    const auto longitude = TryStrToDoubleDot(TakeUntil(text, [](char c) { return c == ','; }));
    // No comma is left, so no further pair can follow. This is the only way out of the loop.
    if (text.empty()) return;
    text = TrimLeft(text.substr(1));
    // After a bad longitude, reading resumes right behind its comma: "x,30,50" still gives the
    // point 30, 50.
    if (!longitude) continue;
    const auto latitude = TryStrToDoubleDot(TakeUntil(text, [](char c) { return c == ',' || IsBlank(c); }));
    if (latitude) points.Add({*longitude, *latitude});
    TakeUntil(text, IsBlank);  // The altitude.
  }
}

}  // namespace

// A nil list is replaced by a fake one, so Load can use counter_ without a check.
TKmlInfoSimpleParser::TKmlInfoSimpleParser(Ref<IVectorItemsFactory> items,
                                           const Ref<IInternalPerformanceCounterList>& counters)
    : items_(std::move(items)),
      counter_((counters ? counters : MakeFakePerformanceCounterList())->CreateAndAddNewCounter("LoadKmlStream")) {}

std::string_view TKmlInfoSimpleParser::Content(std::string_view placemark, const Tag& tag) {
  // The search for ">" skips any attributes of the tag. If the tag is absent, Search gives npos,
  // and a find from npos gives npos too, so one check covers both cases.
  const size_t start = placemark.find('>', tag.open.Search(placemark));
  if (start == kNone) return {};
  placemark.remove_prefix(start + 1);
  const size_t end = tag.close.Search(placemark);
  return end == kNone ? std::string_view() : placemark.substr(0, end);
}

Ref<IVectorDataItemSimple> TKmlInfoSimpleParser::MakePlacemarkItem(std::string_view placemark, VectorIdData id_data,
                                                                   const IVectorDataFactory& factory,
                                                                   IDoublePointsAggregator& points) const {
  constexpr size_t kBytesPerPoint = 24;
  const std::string_view coordinates = Content(placemark, coordinates_);
  // The buffer still holds the points of the previous Placemark and must be cleared first. The
  // capacity is an estimate from the text length: 240 bytes suggest 10 points.
  points.ClearWithCapacity(static_cast<int>(coordinates.size() / kBytesPerPoint));
  ParseKmlCoordinates(coordinates, points);
  const std::span<const TDoublePoint> line = points.GetPoints();
  if (line.empty()) return nullptr;

  const std::string name = CleanKmlName(Content(placemark, name_));
  const std::string description = CleanKmlDescription(Content(placemark, description_));
  // This test has to precede the next, because a single point is both first and last and would
  // pass for a closed ring.
  if (line.size() == 1) return factory.BuildPoint(id_data, name, description, line.front());
  // Equal ends make a polygon: 1,1 2,2 1,1 is closed, while 1,1 2,2 is a path.
  if (line.front() == line.back())
    return factory.BuildPoly(id_data, name, description, items_->CreateLonLatPolygon(line));
  return factory.BuildPath(id_data, name, description, items_->CreateLonLatPath(line));
}

Ref<IVectorDataItemList> TKmlInfoSimpleParser::Load(const Ref<IBinaryData>& data, VectorIdData id_data,
                                                    const Ref<IImportVectorDataOptions>&,
                                                    const Ref<IVectorDataFactory>& factory) const {
  const TimedOperation timed(counter_);
  if (!data || data->Size() == 0) return nullptr;
  // 8-bit text stays as it is: each name tells by itself whether it is UTF-8.
  std::string decoded;
  // `text` may point into `decoded`, which therefore has to live as long as the scan.
  std::string_view text = DecodeText(data->Text(), {.convert_8_bit = false}, decoded).text;
  Assert(!text.empty(), "KML data reader - Unknown error");

  auto list = MakeRef<TVectorDataItemList>();
  const Ref<IDoublePointsAggregator> points = NewDoublePointsAggregator();
  // A Placemark that cannot be built ends the scan, and those before it stay.
  IgnoreErrors([&] {
    for (size_t start; (start = placemark_.open.Search(text)) != kNone;) {
      text.remove_prefix(start);
      // The opening tag is now at the front, so the end found belongs after it, and closing tags
      // that stand alone earlier are passed over.
      const size_t end = placemark_.close.Search(text);
      if (end == kNone) return;
      // A Placemark without usable coordinates gives nil and is skipped; the scan goes on.
      if (auto item = MakePlacemarkItem(text.substr(0, end), id_data, *factory, *points)) list->Add(std::move(item));
      // The closing tag stays at the front, which is harmless: "</Placemark" does not contain
      // "<Placemark".
      text.remove_prefix(end);
    }
  });
  return list;
}

// `counters` must not be nil here, unlike in the KML loader.
TKmzInfoSimpleParser::TKmzInfoSimpleParser(Ref<IVectorDataLoader> kml, Ref<IArchiveReadWriteFactory> archives,
                                           const Ref<IInternalPerformanceCounterList>& counters, uint64_t most)
    : kml_(std::move(kml)), archives_(std::move(archives)), most_(most) {
  const auto own = counters->CreateAndAddNewSubList("KmzLoader");
  document_counter_ = own->CreateAndAddNewCounter("LoadKmz");
  total_counter_ = own->CreateAndAddNewCounter("LoadZip");
}

Ref<IVectorDataItemList> TKmzInfoSimpleParser::Load(const Ref<IBinaryData>& data, VectorIdData id_data,
                                                    const Ref<IImportVectorDataOptions>& options,
                                                    const Ref<IVectorDataFactory>& factory) const {
  const TimedOperation total(total_counter_);
  const Ref<IBinaryData> document = ExtractKmzDocument(*archives_, data, most_);
  if (!document) return nullptr;
  // This timer covers only the parsing, while the one above also includes the unpacking.
  const TimedOperation timed(document_counter_);
  return kml_->Load(document, id_data, options, factory);
}

// The counter's name depends on archives_, not on the parameter, which has been moved from by
// then. This relies on archives_ being declared before counter_.
TJSONInfoSimpleParser::TJSONInfoSimpleParser(Ref<IArchiveReadWriteFactory> archives,
                                             const Ref<IInternalPerformanceCounterList>& counters)
    : archives_(std::move(archives)),
      counter_(counters->CreateAndAddNewCounter(archives_ ? "LoadJSONZipStream" : "LoadJSONStream")) {}

Ref<IVectorDataItemList> TJSONInfoSimpleParser::Load(const Ref<IBinaryData>& data, VectorIdData,
                                                     const Ref<IImportVectorDataOptions>&,
                                                     const Ref<IVectorDataFactory>&) const {
  const TimedOperation timed(counter_);
  // The document is not used. The call remains for its check, as it raises for data that is no zip
  // archive.
  if (archives_) ExtractKmzDocument(*archives_, data);
  return nullptr;
}

}  // namespace zav
