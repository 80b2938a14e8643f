// Builds data items from the structure of one KML or GPX document, as the walk reports it. Serves one thread.
//
// The lines and rings of the open mark gather in one buffer. With multi parts allowed, a multi-geometry makes one
// polygon of them, or one path if any line is open, and a multi-track one path; otherwise each is built at once.
#pragma once

#include <variant>
#include <vector>

#include "vector/vector_data_loader.h"
#include "vector/vector_items_factory.h"
#include "xml/xml_walker.h"

namespace zav {

class EXmlVectorObjectsError : public Exception {
 public:
  EXmlVectorObjectsError() : Exception("") {}
};

struct EXmlVectorObjectsMarkInMark : EXmlVectorObjectsError {};
struct EXmlVectorObjectsNotInMark : EXmlVectorObjectsError {};
struct EXmlVectorObjectsMultiInMulti : EXmlVectorObjectsError {};
struct EXmlVectorObjectsNotInMultiTrack : EXmlVectorObjectsError {};
struct EXmlVectorObjectsNotInMultiGeometry : EXmlVectorObjectsError {};

class TXmlVectorObjects {
 public:
  // `options` may be nil.
  TXmlVectorObjects(bool allow_multi_parts, VectorIdData id_data, Ref<IImportVectorDataOptions> options,
                    Ref<IVectorDataFactory> data_factory, Ref<IVectorItemsFactory> items);

  // Nil until an item was built.
  const Ref<IVectorDataExtendedListInternal>& GetResult() const { return result_; }

  // Discards whatever was read outside a mark.
  void BeginMark();
  void EndMark(TKYRGPS_XML_PARSER_DATA& element);
  void BeginMultiGeometry();
  void EndMultiGeometry();
  void BeginMultiTrack();
  void EndMultiTrack();
  void BeginTrack();
  // A track point belongs to a line, also when no track segment was opened for it.
  void AddTrackPoint(TDoublePoint point) {
    buffer_->Add(point);
    has_open_line_ = true;
  }
  void EndTrack();
  void AddPoint(TDoublePoint point) { pieces_.emplace_back(point); }
  void AddPointText(std::string_view coordinates);
  // Tuples that do not parse are passed over, and so is a line or ring with fewer than two others.
  void AddLineString(std::string_view coordinates);
  void AddLinearRing(std::string_view coordinates);
  void EndPolygon();

 private:
  using Piece = std::variant<TDoublePoint, Ref<ILonLatPath>, Ref<ILonLatPolygon>>;

  void StartSegment();
  // Returns the segment's first point, or nothing when it was too short and has been taken out again.
  std::optional<TDoublePoint> ReadSegment(std::string_view coordinates);
  void MakePath();
  void MakePolygon();
  void FlushPending();
  void AddToResult(const Piece& piece, TKYRGPS_XML_PARSER_DATA& element);

  const bool allow_multi_parts_;
  const VectorIdData id_data_;
  const Ref<IImportVectorDataOptions> options_;
  const Ref<IVectorDataFactory> data_factory_;
  const Ref<IVectorItemsFactory> items_;
  const Ref<IDoublePointsAggregator> buffer_;
  std::vector<Piece> pieces_;
  Ref<IVectorDataExtendedListInternal> result_;
  bool in_mark_ = false;
  bool in_multi_geometry_ = false;
  bool in_multi_track_ = false;
  bool has_open_line_ = false;  // In the buffer.
};

using IXmlVectorObjects = TXmlVectorObjects;

}  // namespace zav
