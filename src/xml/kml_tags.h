// The KML elements that the walker knows, and the record that it fills for one.
#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

#include "core/point.h"
#include "xml/tag_table.h"

namespace zav {

// clang-format off
enum class KmlElement : uint8_t {
    kKml, kAddressDetails, kAlias, kBalloonStyle, kCamera, kCountry, kDocument, kExtendedData, kFolder,
    kGroundOverlay, kGxCoord, kGxMultiTrack, kGxTrack, kHotSpot, kIcon, kIconStyle, kImagePyramid, kInnerBoundaryIs,
    kLabelStyle, kLatLonAltBox, kLatLonBox, kLinearRing, kLineString, kLineStyle, kLink, kListStyle, kLocation, kLod,
    kLookAt, kModel, kMultiGeometry, kNetworkLink, kNetworkLinkControl, kOrientation, kOuterBoundaryIs, kPair,
    kPhotoOverlay, kPlacemark, kPoint, kPolygon, kPolyStyle, kRegion, kResourceMap, kResponse, kScale, kSchema,
    kScreenOverlay, kSimpleField, kStatus, kStyle, kStyleMap, kTimeSpan, kViewVolume};
inline constexpr std::string_view kKmlElementNames[] = {
    "kml", "AddressDetails", "Alias", "BalloonStyle", "Camera", "Country", "Document", "ExtendedData", "Folder",
    "GroundOverlay", "gx:coord", "gx:MultiTrack", "gx:Track", "hotSpot", "Icon", "IconStyle", "ImagePyramid",
    "innerBoundaryIs", "LabelStyle", "LatLonAltBox", "LatLonBox", "LinearRing", "LineString", "LineStyle", "Link",
    "ListStyle", "Location", "Lod", "LookAt", "Model", "MultiGeometry", "NetworkLink", "NetworkLinkControl",
    "Orientation", "outerBoundaryIs", "Pair", "PhotoOverlay", "Placemark", "Point", "Polygon", "PolyStyle", "Region",
    "ResourceMap", "Response", "Scale", "Schema", "ScreenOverlay", "SimpleField", "Status", "Style", "StyleMap",
    "TimeSpan", "ViewVolume"};
// clang-format on

// clang-format off
enum class KmlText : uint8_t {
    kAddress, kBegin, kCoordinates, kDescription, kEnd, kHref, kKey, kName, kPhoneNumber, kSourceHref, kStyleUrl,
    kTargetHref, kText};
inline constexpr std::string_view kKmlTextNames[] = {
    "address", "begin", "coordinates", "description", "end", "href", "key", "name", "phoneNumber", "sourceHref",
    "styleUrl", "targetHref", "text"};
// clang-format on

enum class KmlStyleValue : uint8_t { kFillColor, kLineColor, kFill, kIconScale, kLabelColor, kLabelScale, kWidth };

// Colours are in KML's order, aabbggrr.
struct KmlStyle {
  std::optional<uint32_t> fill_color;  // "color" of a PolyStyle, or "bgColor".
  std::optional<uint32_t> line_color;  // "color" of any other element.
  std::optional<uint8_t> fill;
  std::optional<double> icon_scale;     // "scale" outside a LabelStyle.
  std::optional<uint32_t> label_color;  // "color" of a LabelStyle, or "textColor".
  std::optional<int32_t> label_scale;   // "scale" of a LabelStyle, times 14.
  std::optional<uint8_t> width;

  // Does nothing when `other` does not have that value.
  void CopyFrom(const KmlStyle& other, KmlStyleValue value);
};

struct KmlData {
  static std::optional<KmlElement> Identify(std::string_view name);
  void ReadAttributes(pugi::xml_node element);
  // Takes in a child that is not an element of the table. One that cannot be read changes nothing.
  void FoldValue(pugi::xml_node value);

  KmlElement kind{};
  KmlElement child{};                 // The child about to be walked, or just walked.
  std::optional<TDoublePoint> coord;  // Of a gx:coord: longitude and latitude.
  KmlStyle style;
  TagTexts<KmlText, std::size(kKmlTextNames)> texts;
};

}  // namespace zav
