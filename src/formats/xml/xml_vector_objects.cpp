/*
 * Turns the begin and end calls and the coordinate text of a document walk into points, paths and
 * polygons, and those into data items. Shapes wait as pieces while a mark is open; EndMark turns
 * them into items, since the name, description and appearance are read from the element it is
 * given. Lines, rings and tracks share one point buffer, in which kEmptyPoint separates the
 * segments, and has_open_line_ decides whether a flush makes a path or a polygon.
 */
#include "formats/xml/xml_vector_objects.h"

#include "formats/xml/mark_info.h"
#include "geometry/primitives.h"
#include "vector/streams/point_pools.h"
#include "xml/gps_text.h"

namespace zav {
namespace {

// Sets `flag` to `value`, which it must not have yet.
template <class Error>
void Flip(bool& flag, bool value) {
  // The flag already holds `value` when this throws, so a wrongly nested call leaves the state as
  // it was.
  if (std::exchange(flag, value) == value) throw Error();
}

std::optional<TDoublePoint> ParsePoint(std::string_view tuple) {
  const auto record = ParseCoordinateTriple(tuple);
  return record ? std::optional(TDoublePoint{record->longitude, record->latitude}) : std::nullopt;
}

}  // namespace

TXmlVectorObjects::TXmlVectorObjects(bool allow_multi_parts, VectorIdData id_data,
                                     Ref<IImportVectorDataOptions> options, Ref<IVectorDataFactory> data_factory,
                                     Ref<IVectorItemsFactory> items)
    : allow_multi_parts_(allow_multi_parts),
      id_data_(id_data),
      options_(std::move(options)),
      data_factory_(std::move(data_factory)),
      items_(std::move(items)),
      buffer_(NewDoublePointsAggregator()) {
  Assert(data_factory_ && items_);
}

// Pieces and buffer are emptied here, so points that arrived between two marks don't leak into the
// next one.
void TXmlVectorObjects::BeginMark() {
  Flip<EXmlVectorObjectsMarkInMark>(in_mark_, true);
  pieces_.clear();
  buffer_->Clear();
  has_open_line_ = false;
}

// The flush comes first, so that lines still in the buffer become the last piece. Each piece makes
// an item of its own with the same element: a mark holding a point and a path gives two.
void TXmlVectorObjects::EndMark(TKYRGPS_XML_PARSER_DATA& element) {
  Flip<EXmlVectorObjectsNotInMark>(in_mark_, false);
  FlushPending();
  for (const Piece& piece : std::exchange(pieces_, {})) AddToResult(piece, element);
}

void TXmlVectorObjects::BeginMultiGeometry() { Flip<EXmlVectorObjectsMultiInMulti>(in_multi_geometry_, true); }

// Without multi parts each line or ring has already emptied the buffer, and the flush adds nothing
// for them.
void TXmlVectorObjects::EndMultiGeometry() {
  Flip<EXmlVectorObjectsNotInMultiGeometry>(in_multi_geometry_, false);
  FlushPending();
}

void TXmlVectorObjects::BeginMultiTrack() { Flip<EXmlVectorObjectsMultiInMulti>(in_multi_track_, true); }

void TXmlVectorObjects::EndMultiTrack() {
  Flip<EXmlVectorObjectsNotInMultiTrack>(in_multi_track_, false);
  MakePath();
}

// StartSegment clears has_open_line_ on an empty buffer, so the flag must be set after it.
void TXmlVectorObjects::BeginTrack() {
  StartSegment();
  has_open_line_ = true;
}

// Inside a multi-track with multi parts the points stay in the buffer, and EndMultiTrack makes one
// path of all tracks.
void TXmlVectorObjects::EndTrack() {
  if (!(allow_multi_parts_ && in_multi_track_)) MakePath();
}

// A point bypasses the buffer, so it comes ahead of a line that was read earlier but is still
// waiting there.
void TXmlVectorObjects::AddPointText(std::string_view coordinates) {
  if (const auto point = ParsePoint(TrimBlanks(coordinates))) AddPoint(*point);
}

// A line that ends where it began does not count as open: a multi-geometry of closed lines only
// becomes a polygon, and one open line among them makes it a path.
void TXmlVectorObjects::AddLineString(std::string_view coordinates) {
  const auto first = ReadSegment(coordinates);
  if (!first) return;
  if (!allow_multi_parts_) return MakePath();
  if (*first != buffer_->GetPoints().back()) has_open_line_ = true;
}

// Closes the ring if its text did not: three corners A, B, C are stored as A, B, C, A. Without
// multi parts every ring, an inner one too, becomes its own polygon; with them the rings wait for
// EndPolygon or the end of the multi-geometry.
void TXmlVectorObjects::AddLinearRing(std::string_view coordinates) {
  const auto first = ReadSegment(coordinates);
  if (!first) return;
  if (*first != buffer_->GetPoints().back()) buffer_->Add(*first);
  if (!allow_multi_parts_) MakePolygon();
}

void TXmlVectorObjects::EndPolygon() {
  if (!(allow_multi_parts_ && in_multi_geometry_)) MakePolygon();
}

void TXmlVectorObjects::StartSegment() {
  if (buffer_->GetCount() == 0) {
    has_open_line_ = false;
  } else {
    buffer_->Add(kEmptyPoint);
  }
}

std::optional<TDoublePoint> TXmlVectorObjects::ReadSegment(std::string_view coordinates) {
  // Taken before the separator goes in, so that truncating removes that too. With 3 points
  // present, the separator makes `start` 4; a single parsed point makes the count 5, which is too
  // short, and the buffer returns to 3.
  const int count_before = buffer_->GetCount();
  StartSegment();
  const int start = buffer_->GetCount();
  const std::string text = ReplaceAll(coordinates, "\u00A0", " ");
  for (std::string_view rest = TrimLeft(text); !rest.empty();) {
    // For the last tuple the search finds nothing and substr takes all that is left. TrimLeft has
    // to strip these four characters as well, or an empty tuple would keep the loop from
    // advancing.
    const std::string_view tuple = rest.substr(0, rest.find_first_of(" \t\r\n"));
    if (const auto point = ParsePoint(tuple)) buffer_->Add(*point);
    rest = TrimLeft(rest.substr(tuple.size()));
  }
  if (buffer_->GetCount() - start >= 2) return buffer_->GetPoints()[start];
  buffer_->Truncate(count_before);
  return std::nullopt;
}

// An empty buffer makes no piece, which lets callers flush freely. The flag has_open_line_ may
// stay set afterwards; the next StartSegment resets it.
void TXmlVectorObjects::MakePath() {
  if (buffer_->GetCount() > 0) pieces_.emplace_back(items_->CreateLonLatPath(buffer_->GetPoints()));
  buffer_->Clear();
}

void TXmlVectorObjects::MakePolygon() {
  if (buffer_->GetCount() > 0) pieces_.emplace_back(items_->CreateLonLatPolygon(buffer_->GetPoints()));
  buffer_->Clear();
}

void TXmlVectorObjects::FlushPending() { has_open_line_ ? MakePath() : MakePolygon(); }

// The result is created with the first item, so it stays nil for a document without any.
// Parameters, and appearances when imported, are added once per item, which keeps their indexes
// equal to the item's.
void TXmlVectorObjects::AddToResult(const Piece& piece, TKYRGPS_XML_PARSER_DATA& element) {
  const auto* point = std::get_if<TDoublePoint>(&piece);
  const auto* path = std::get_if<Ref<ILonLatPath>>(&piece);
  using enum MarkGeometryKind;
  const MarkInfo info = GetMarkInfo(element, point ? kPoint : path ? kPath : kPolygon, options_);

  if (!result_) {
    result_ = MakeRef<TVectorDataExtendedList>();
    result_->CreateParamsList();
    if (options_ && options_->GetImportAppearance()) result_->CreateAppearanceList();
  }
  if (point) {
    result_->Add(data_factory_->BuildPoint(id_data_, info.name, info.description, *point));
  } else if (path) {
    result_->Add(data_factory_->BuildPath(id_data_, info.name, info.description, *path));
  } else {
    result_->Add(data_factory_->BuildPoly(id_data_, info.name, info.description, std::get<Ref<ILonLatPolygon>>(piece)));
  }
  result_->GetParamsList()->Add(info.params);
  if (const auto& appearances = result_->GetAppearanceList()) appearances->Add(info.appearance);
}

}  // namespace zav
