/*
 * Turns a KML or GPX document, plain or inside an archive, into a list of vector items. Load walks
 * the XML once, and OnKml or OnGpx turns what it meets into Begin, Add and End calls on a single
 * builder, which gathers the items. Begin calls come as an element opens and End calls as it
 * closes, so they nest like the elements. The handlers answer through the state, where they ask
 * for a child or the rest of an element to be skipped.
 */
#include "formats/xml/xml_info_parser.h"

#include "formats/xml/xml_vector_objects.h"

namespace zav {
namespace {

using Data = TKYRGPS_XML_PARSER_DATA;
using State = TKYRGPS_XML_PARSER_STATE;

// So a Placemark comes to hold the values of a Style that is written inside it.
void PassStyleUp(Data& data) {
  using enum KmlStyleValue;
  constexpr std::pair<KmlElement, KmlStyleValue> kPassed[] = {
      {KmlElement::kLineStyle, kLineColor},   {KmlElement::kLineStyle, kWidth},
      {KmlElement::kPolyStyle, kFillColor},   {KmlElement::kLabelStyle, kLabelColor},
      {KmlElement::kLabelStyle, kLabelScale}, {KmlElement::kBalloonStyle, kFillColor},
      {KmlElement::kIconStyle, kIconScale}};
  const KmlElement kind = data.kml().kind;
  // A LineStyle passes its width to the Style around it, and the Style, which closes later, passes
  // on every value in the list.
  for (const auto& [element, value] : kPassed) {
    if (data.parent && (kind == element || kind == KmlElement::kStyle)) CopyXmlStyleValueToParent(data, value);
  }
}

void CloseKmlElement(TXmlVectorObjects& builder, Data& data) {
  using enum KmlElement;
  const KmlData& element = data.kml();
  const std::optional<std::string>& text = element.texts[KmlText::kCoordinates];
  // Without coordinates the builder is still called, with an empty text.
  const std::string_view coordinates = text ? std::string_view(*text) : "";
  switch (element.kind) {
    case kPlacemark:
      return builder.EndMark(data);
    case kMultiGeometry:
      return builder.EndMultiGeometry();
    case kGxMultiTrack:
      return builder.EndMultiTrack();
    case kGxTrack:
      return builder.EndTrack();
    case kGxCoord:
      if (element.coord) builder.AddTrackPoint(*element.coord);
      return;
    case kPoint:
      return builder.AddPointText(coordinates);
    case kLineString:
      return builder.AddLineString(coordinates);
    case kLinearRing:
      return builder.AddLinearRing(coordinates);
    case kPolygon:
      return builder.EndPolygon();
    default:
      return PassStyleUp(data);
  }
}

void OnKml(TXmlVectorObjects& builder, Data& data, State& state) {
  using enum KmlElement;
  const KmlData& element = data.kml();
  if (state.stage == XmlStage::kOpen) {
    // Points, lines and rings need no Begin call, as their coordinates come in one piece when they
    // close.
    if (element.kind == kPlacemark) builder.BeginMark();
    if (element.kind == kMultiGeometry) builder.BeginMultiGeometry();
    if (element.kind == kGxMultiTrack) builder.BeginMultiTrack();
    if (element.kind == kGxTrack) builder.BeginTrack();
  } else if (state.stage == XmlStage::kBeforeChild) {
    const KmlElement child = element.child;
    // None of these holds geometry of a mark: LookAt is a camera, Region an area of visibility,
    // and the other two concern linked documents.
    state.skip_child = child == kLookAt || child == kNetworkLink || child == kNetworkLinkControl || child == kRegion;
  } else if (state.stage == XmlStage::kClose) {
    CloseKmlElement(builder, data);
  }
}

void OnGpx(TXmlVectorObjects& builder, Data& data, State& state) {
  using enum GpxElement;
  const GpxData& element = data.gpx();
  const bool is_mark = element.kind == kWpt || element.kind == kTrk;
  // Means something only if the element has kLatLon, which both uses below check.
  const TDoublePoint point{element.position.PositionLon, element.position.PositionLat};
  if (state.stage == XmlStage::kOpen) {
    if (is_mark) builder.BeginMark();
    if (element.kind == kTrk) builder.BeginMultiGeometry();
    if (element.kind == kTrkseg) builder.BeginTrack();
  } else if (state.stage == XmlStage::kAttributes && element.kind == kTrkpt) {
    // The position is in the attributes, so elevation, time and other children are not needed.
    state.skip_rest = true;
    if (element.Has(GpxValue::kLatLon)) builder.AddTrackPoint(point);
  } else if (state.stage == XmlStage::kBeforeChild) {
    state.skip_child = element.child == kMetadata || element.child == kRte;
  } else if (state.stage == XmlStage::kClose) {
    // The point goes in before EndMark closes the mark. Without a position EndMark is still
    // called, to match BeginMark.
    if (element.kind == kWpt && element.Has(GpxValue::kLatLon)) builder.AddPoint(point);
    if (element.kind == kTrkseg) builder.EndTrack();
    // For a track the geometry has to end before the mark, the reverse of the opening order.
    if (element.kind == kTrk) builder.EndMultiGeometry();
    if (is_mark) builder.EndMark(data);
  }
}

}  // namespace

// With an archive factory this reads archived documents, without one plain XML. The counter's name
// is chosen by the member archives_, as the parameter has been moved from by then.
TXmlInfoSimpleParser::TXmlInfoSimpleParser(Ref<IVectorItemsFactory> items, Ref<IArchiveReadWriteFactory> archives,
                                           const Ref<IInternalPerformanceCounterList>& counters, uint64_t most)
    : items_(std::move(items)),
      archives_(std::move(archives)),
      counter_(counters->CreateAndAddNewCounter(archives_ ? "LoadXmlZipStream" : "LoadXmlStream")),
      most_(most) {}

Ref<IVectorDataItemList> TXmlInfoSimpleParser::Load(const Ref<IBinaryData>& data, VectorIdData id_data,
                                                    const Ref<IImportVectorDataOptions>& options,
                                                    const Ref<IVectorDataFactory>& factory) const {
  const TimedOperation timed(counter_);
  // Nil data is treated as an empty document unless an archive is expected.
  const Ref<IBinaryData> document = archives_ ? ExtractKmzDocument(*archives_, data, most_)
                                    : data    ? data
                                              : TBinaryData::Create("");
  if (!document) return nullptr;

  TXmlVectorObjects builder(items_->GetConfig()->AllowMultiParts.Get(), id_data, options, factory, items_);
  const bool with_appearance = options && options->GetImportAppearance();
  const auto on_element = [&](Data& element, State& state) {
    if (state.kind == XmlKind::kKml) OnKml(builder, element, state);
    if (state.kind == XmlKind::kGpx) OnGpx(builder, element, state);
  };
  ParseXmlDocument("", on_element, {with_appearance, with_appearance}, document);
  // Done once, after the walk has added the last item.
  if (builder.GetResult()) builder.GetResult()->CheckSideLists();
  return builder.GetResult();
}

}  // namespace zav
