/*
 * Builds the pieces of a GPX 1.1 file as strings: the header with its metadata, the start of a
 * track, and single points. Values from the position record are mixed with parts asked of a
 * callback. Parts walks a range of GpxPart values, and BuildElementText gets the callback's text
 * for one of them and adds built-in content if the answer wants it. The GPX schema fixes the order
 * of elements, which is why the ranges are split around the elements written directly. Header and
 * TrackStart leave their outer elements open for the caller to close.
 */
#include "gps/tracks/gpx_text.h"

#include <utility>

#include "core/exception.h"
#include "core/text/format.h"
#include "geometry/primitives.h"
#include "xml/gps_text.h"

namespace zav {
namespace {

using enum GpxPart;
using SaverOptions = TKYRGPS_TRACK_SAVER_OPTIONS;
using SaverPoint = TKYRGPS_TRACK_SAVER_POINT;

// Looked up by the number of a GpxPart, so the rows must stand in the order of the enum; the
// assertion checks only how many there are. The text of a plain part is escaped, and any other is
// taken as finished XML.
struct PartForm {
  std::string_view element;  // Empty for a text that is written as it is.
  bool plain;
};

// clang-format off
constexpr PartForm kPartForms[] = {
    {"", false}, {"", true}, {"", true},
    {"name", true}, {"desc", true}, {"author", false}, {"copyright", false}, {"", false}, {"keywords", true},
    {"bounds", false}, {"extensions", false},
    {"name", true}, {"cmt", true}, {"desc", true}, {"src", true}, {"", false}, {"type", true}, {"extensions", false},
    {"name", true}, {"cmt", true}, {"desc", true}, {"src", true}, {"", false}, {"sym", true}, {"type", true},
    {"extensions", false}};
// clang-format on
static_assert(std::size(kPartForms) == GpxParts().size());

// A row applies when the option that `wanted` points to is set. With a null `schema` the namespace
// is declared but gets no schema location.
struct Namespace {
  bool SaverOptions::*wanted;
  const char* prefix;
  const char* uri;
  const char* schema;
};

constexpr Namespace kExtensionNamespaces[] = {
    {&SaverOptions::gpxx, "gpxx", "http://www.garmin.com/xmlschemas/GpxExtensions/v3",
     "http://www.garmin.com/xmlschemas/GpxExtensionsv3.xsd"},
    {&SaverOptions::gpxtpx, "gpxtpx", "http://www.garmin.com/xmlschemas/TrackPointExtension/v1",
     "http://www.garmin.com/xmlschemas/TrackPointExtensionv1.xsd"},
    {&SaverOptions::zavx, "zavx", "urn:zav:gpx-extensions:1", "urn:zav:gpx-extensions:1:schema"},
    {&SaverOptions::nmea, "nmea", "http://trekbuddy.net/2009/01/gpx/nmea", nullptr}};

// XML has no way to hold the control characters that are dropped.
std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    constexpr std::string_view kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;"};
    // The position in this string picks the entity, so the two lists must keep the same order.
    if (const size_t special = std::string_view("&<>\"").find(c); special != std::string_view::npos) {
      escaped += kEntities[special];
    } else if (static_cast<uint8_t>(c) >= ' ' || c == '\t' || c == '\r' || c == '\n') {
      // The cast in the test lets bytes from 0x80 up through, which a signed char would make
      // negative, so UTF-8 text passes unchanged.
      escaped += c;
    }
  }
  return escaped;
}

// Both leave out an element that would be empty.
std::string Element(std::string_view name, std::string_view content) {
  // Without a name the content is returned bare, as the parts with an empty `element` need.
  return content.empty() || name.empty() ? std::string(content) : Format("<%s>%s</%s>\r\n", name, content, name);
}

std::string Number(std::string_view name, double value, int decimals = 2) {
  // An unknown value gives an empty string, so callers can append the result without asking first.
  return IsNoDataDouble(value) ? "" : Element(name, FormatDouble(value, decimals));
}

const char* FixName(const TGPSPositionRecord& fix) {
  // The mode outranks the dimension: a three-dimensional fix with mode 'D' is "dgps". The result
  // is never empty, so every point gets this element.
  if (fix.NavMode == 'P') return "pps";
  if (fix.NavMode == 'D') return "dgps";
  if (fix.FixDimension >= 3) return "3d";
  return fix.FixDimension == 2 ? "2d" : "none";
}

}  // namespace

std::string GpxText::Header(const SaverPoint& point) {
  std::string text = R"(<?xml version="1.0" encoding="UTF-8")";
  // Unset leaves the attribute out altogether, which differs from "no".
  if (const auto standalone = Options().standalone)
    text += *standalone ? R"( standalone="yes")" : R"( standalone="no")";
  text += " ?>\r\n<gpx\r\nxmlns=\"http://www.topografix.com/GPX/1/1\"\r\n";
  text += BuildElementText(kNamespaces, point);
  const std::string creator = BuildElementText(kCreator, point);
  // GPX requires a creator, so an empty answer is replaced.
  text += "creator=\"" + (creator.empty() ? "kyrgps" : creator) + "\"\r\n";
  text +=
      "version=\"1.1\"\r\n"
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
      "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd";
  text += BuildElementText(kSchemaLocations, point) + "\">\r\n<metadata>\r\n";
  text += Parts(kName, kLink, point);
  // The schema wants the time between the link and the keywords.
  text += Element("time", FormatIsoTime(platform::UtcNow(), false));
  return text + Parts(kKeywords, kExtensions, point) + "</metadata>\r\n";
}

std::string GpxText::TrackStart(const SaverPoint& point, int number) {
  const std::string text =
      "<trk>\r\n" + Parts(kTrackName, kTrackLink, point) + Element("number", std::to_string(number));
  // In a track the number stands between the link and the type, so this range follows it.
  return text + Parts(kTrackType, kTrackExtensions, point) + "<trkseg>\r\n";
}

std::string GpxText::Point(const SaverPoint& point) {
  const TGPSPositionRecord& fix = point.position;
  std::string text =
      Format("<trkpt lat=\"%s\" lon=\"%s\">\r\n", FormatDouble(fix.PositionLat, 8), FormatDouble(fix.PositionLon, 8));
  text += Number("ele", fix.Altitude, 4);
  if (fix.UTCDateOK && fix.UTCTimeOK) text += Element("time", FormatIsoTime(fix.UTCDate + fix.UTCTime, true));
  if (fix.MagVarDir != 0) text += Number("magvar", fix.MagVar);
  text += Number("geoidheight", fix.GeoidHeight, 4);
  text += Parts(kPointName, kPointType, point);
  text += Element("fix", FixName(fix));
  if (point.fix) text += Number("sat", point.fix->CountSatellites());
  text += Number("hdop", fix.HDOP) + Number("vdop", fix.VDOP) + Number("pdop", fix.PDOP);
  if (fix.NavMode == 'D') text += Number("ageofdgpsdata", fix.DGPS_Age_Second);
  if (fix.NavMode == 'D' && fix.DGPS_Station_ID >= 0) text += Number("dgpsid", fix.DGPS_Station_ID);
  // From km/h to metres per second: 90 becomes 25. The test comes before the division, while the
  // no-data value can still be recognised.
  if (Options().speed && !IsNoDataDouble(fix.Speed_KMH)) text += Number("speed", fix.Speed_KMH / 3.6);
  if (Options().course) text += Number("course", fix.Heading);
  return text + Parts(kPointExtensions, kPointExtensions, point) + "</trkpt>\r\n";
}

std::string GpxText::Parts(GpxPart first, GpxPart last, const SaverPoint& point) {
  std::string text;
  for (auto index = static_cast<size_t>(first); index <= static_cast<size_t>(last); ++index) {
    const auto part = static_cast<GpxPart>(index);
    // The three named parts are built whether chosen or not, because they can have built-in
    // content. For any other part that is not chosen, the callback is not called.
    if (setup_.optional_parts[index] || part == kTrackName || part == kTrackExtensions || part == kPointExtensions) {
      text += Element(kPartForms[index].element, BuildElementText(part, point));
    }
  }
  return text;
}

std::string GpxText::BuildElementText(GpxPart part, const SaverPoint& point) {
  TKYRGPS_TRACK_SAVER_REQUEST request;
  // If the callback throws, `request` keeps its defaults, so a failure costs one part and not the
  // whole text.
  if (setup_.callback) IgnoreErrors([&] { request = setup_.callback(part, point); });
  std::string text = kPartForms[static_cast<size_t>(part)].plain ? Escape(request.text) : request.text;
  if (!request.built_in) return text;

  // The local time follows the callback's own text, with a space between them only if there is
  // such text.
  if (part == kTrackName) return text + (text.empty() ? "" : " ") + FormatIsoTime(platform::LocalNow(), false);
  if (part == kTrackExtensions || part == kPointExtensions) return Extensions(part, text, point);
  // Parts other than these two match neither test and return their text unchanged.
  for (const auto& [wanted, prefix, uri, schema] : kExtensionNamespaces) {
    if (part == kNamespaces && Options().*wanted) text += Format("xmlns:%s=\"%s\"\r\n", prefix, uri);
    if (part == kSchemaLocations && Options().*wanted && schema) text += Format(" %s %s", uri, schema);
  }
  return text;
}

std::string GpxText::Extensions(GpxPart part, std::string text, const SaverPoint& point) {
  const TGPSPositionRecord& fix = point.position;
  if (Options().zavx) {
    // With this option the callback's text becomes the escaped content of an element. Without it
    // the text goes in as it is, and has to be valid XML.
    text = Element("zavx:src", Escape(text));
    if (part == kPointExtensions) {
      text += Number("zavx:course", fix.Heading) + Number("zavx:speed_kmh", fix.Speed_KMH) +
              Number("zavx:vspeed_ms", fix.VSpeed_MS);
      if (Options().sats_info) text += Element("zavx:sats_info", Escape(point.sats_info));
    }
    // The exchange stands first so that it runs for a track too. The start of the track already
    // gives the time, and its first point then does not repeat it.
    if (std::exchange(time_changed_, false) || part == kTrackExtensions) text += TimeInformation();
  }
  if (Options().nmea) text += Number("nmea:course", fix.Heading) + Number("nmea:speed", fix.Speed_KMH);
  // Starts the content on a line of its own. An empty text must stay empty, or Element would write
  // an element with nothing in it.
  return text.empty() ? text : "\r\n" + text;
}

std::string GpxText::TimeInformation() const {
  // Read once, so that both times below tell the same moment.
  const TDateTime utc = platform::UtcNow();
  const double offset = platform::CurrentClock().LocalOffset();
  std::string text;
  if (Options().systemtime) text += Element("zavx:systemtime", FormatIsoTime(utc, true));
  if (Options().localtime) text += Element("zavx:localtime", FormatIsoTime(utc + offset, true));
  // The offset is a fraction of a day: three hours are 0.125 and come out as 10800 seconds.
  if (Options().timeshift) text += Number("zavx:timeshift", offset * kSecondsPerDay, 4);
  return text;
}

}  // namespace zav
