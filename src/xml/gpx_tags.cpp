/*
 * Fills a `GpxData` from one GPX element: first the attributes, then one child value at a time.
 * Both steps go by `kind`, so it has to be set before them. Tracks and routes gather texts and a
 * display colour, while points gather a position, texts and the values of our own extension. What
 * goes into `position` is also marked in `values`, which lets `Has` tell a real 0 from no data.
 */
#include "xml/gpx_tags.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/text/number_text.h"
#include "xml/gps_text.h"
#include "xml/xml_document.h"

namespace zav {
namespace {

using enum GpxValue;
using Position = TGPSPositionRecord;

// A child whose whole text is one number. `field` says where in the position it goes, and `factor`
// turns the file's unit into the record's.
struct NumberTag {
  std::string_view name;
  GpxValue value;
  double Position::*field;
  double factor = 1;
};

// GPX gives speed in metres per second, so a "speed" of 10 is stored as 36 km/h.
constexpr NumberTag kNumbers[] = {
    {"ele", kEle, &Position::Altitude},     {"geoidheight", kGeoidHeight, &Position::GeoidHeight},
    {"hdop", kHdop, &Position::HDOP},       {"vdop", kVdop, &Position::VDOP},
    {"pdop", kPdop, &Position::PDOP},       {"speed", kSpeed, &Position::Speed_KMH, 3.6},
    {"course", kCourse, &Position::Heading}};

// Names without the prefix. Course and speed share their field and their bit with the tags above,
// so the one that comes later in the point wins. "speed_kmh" is in the record's unit already and
// needs no factor.
constexpr NumberTag kOwnNumbers[] = {{"course", kCourse, &Position::Heading},
                                     {"speed_kmh", kSpeed, &Position::Speed_KMH},
                                     {"vspeed_ms", kVerticalSpeed, &Position::VSpeed_MS}};

// The bit number is the enumerator's value: kEle is 1 and sets 0x2. `values` has 16 bits, so an
// enumerator of 16 or more would need a wider field.
void Mark(GpxData& data, GpxValue value) { data.values |= 1 << static_cast<int>(value); }

bool IsPoint(GpxElement kind) {
  return kind == GpxElement::kTrkpt || kind == GpxElement::kRtept || kind == GpxElement::kWpt;
}

// An unknown name and a text that does not read end the same way: neither the field nor its bit
// changes.
void FoldNumber(GpxData& data, std::span<const NumberTag> tags, std::string_view name, std::string_view text) {
  const auto tag = std::ranges::find_if(tags, [&](const NumberTag& t) { return SameText(t.name, name); });
  const auto number = tag == tags.end() ? std::nullopt : TryStrToDoubleDot(text);
  if (!number) return;
  data.position.*tag->field = *number * tag->factor;
  Mark(data, tag->value);
}

// "none" marks the fix as given but leaves the mode and the dimension alone, so a reader has to
// look at the dimension as well as at `Has(kFix)`. "dgps" gives 'D' and 3. An unknown word marks
// nothing.
void FoldFix(GpxData& data, std::string_view text) {
  struct Fix {
    std::string_view name;
    char mode;
    uint8_t dimension;
  };
  constexpr Fix kFixes[] = {{"2d", 'A', 2}, {"3d", 'A', 3}, {"dgps", 'D', 3}, {"pps", 'P', 3}};
  if (SameText(text, "none")) Mark(data, kFix);
  for (const Fix& fix : kFixes) {
    if (!SameText(text, fix.name)) continue;
    data.position.NavMode = fix.mode;
    data.position.FixDimension = fix.dimension;
    Mark(data, kFix);
  }
}

// `name` comes without the prefix. The times and the shift are optionals of their own and have no
// bit in `values`.
void FoldOwnExtension(GpxData& data, std::string_view name, const std::string& text) {
  if (const auto tag = FindTag<GpxOwnText>(kGpxOwnTextNames, name)) {
    data.own_texts[*tag] = text;
  } else if (SameText(name, "timeshift")) {
    SetIfPresent(data.time_shift, TryStrToDoubleDot(text));
  } else if (SameText(name, "systemtime")) {
    SetIfPresent(data.system_time, ParseIsoTime(Trim(text)));
  } else if (SameText(name, "localtime")) {
    SetIfPresent(data.local_time, ParseIsoTime(Trim(text)));
  } else {
    FoldNumber(data, kOwnNumbers, name, text);
    // Taken from the bit and not from this call's result, so that a course or an unknown tag after
    // the vertical speed does not clear it.
    data.position.VSpeedOK = data.Has(kVerticalSpeed);
  }
}

void FoldPointValue(GpxData& data, std::string_view name, const std::string& text) {
  if (const auto tag = FindTag<GpxPointText>(kGpxPointTextNames, name)) {
    data.point_texts[*tag] = text;
  } else if (SameText(name, "time")) {
    const auto time = ParseIsoTime(Trim(text));
    if (!time) return;
    data.position.SetDateTime(*time);
    Mark(data, kTime);
  } else if (SameText(name, "magvar")) {
    const auto variation = TryStrToDoubleDot(text);
    // Converting a double beyond the range of float is undefined, so such a number is dropped
    // before the cast.
    if (!variation || std::abs(*variation) > FLT_MAX) return;
    data.position.MagVar = static_cast<float>(*variation);
    // The direction is the same for both signs, because the sign stays in the number: "-5.5" gives
    // -5.5 and 'N'.
    data.position.MagVarDir = 'N';
    Mark(data, kMagVar);
  } else if (SameText(name, "sat")) {
    const int count = TryStrToInt(Trim(text)).value_or(0);
    // A text that does not read became 0 above and leaves here too. Without the upper limit, 300
    // would be stored as 44.
    if (count < 1 || count > 255) return;
    data.satellites = static_cast<uint8_t>(count);
    Mark(data, kSat);
  } else if (SameText(name, "fix")) {
    FoldFix(data, Trim(text));
  } else {
    FoldNumber(data, kNumbers, name, text);
  }
}

// The colour lies two levels down, inside Garmin's track extension. If there are several, the last
// one stays.
void FoldDisplayColor(GpxData& data, pugi::xml_node extensions) {
  for (const pugi::xml_node extension : extensions.children()) {
    if (!SameText(extension.name(), "gpxx:TrackExtension")) continue;
    for (const pugi::xml_node child : extension.children()) {
      if (SameText(child.name(), "gpxx:DisplayColor")) data.display_color = XmlElementText(child);
    }
  }
}

}  // namespace

// Both coordinates must read, or the position is left untouched: half a point is never marked as
// valid.
void GpxData::ReadAttributes(pugi::xml_node element) {
  if (!IsPoint(kind)) return;
  const auto latitude = TryStrToDoubleDot(element.attribute("lat").value());
  const auto longitude = TryStrToDoubleDot(element.attribute("lon").value());
  if (!latitude || !longitude) return;
  position.PositionLat = *latitude;
  position.PositionLon = *longitude;
  position.PositionOK = true;
  Mark(*this, kLatLon);
}

void GpxData::FoldValue(pugi::xml_node value, bool read_display_color) {
  const std::string_view name = value.name();
  const bool is_extensions = SameText(name, "extensions");
  if (kind == GpxElement::kRte || kind == GpxElement::kTrk) {
    if (is_extensions && read_display_color) FoldDisplayColor(*this, value);
    if (const auto tag = FindTag<GpxTrackText>(kGpxTrackTextNames, name)) track_texts[*tag] = XmlElementText(value);
  } else if (IsPoint(kind) && is_extensions) {
    for (const pugi::xml_node child : value.children()) {
      if (!StartsText(child.name(), kGpxOwnPrefix)) continue;
      // The prefix check above keeps this pointer inside the name. "zavx:src" is passed on as
      // "src".
      FoldOwnExtension(*this, child.name() + kGpxOwnPrefix.size(), XmlElementText(child));
    }
  } else if (IsPoint(kind)) {
    FoldPointValue(*this, name, XmlElementText(value));
  }
}

}  // namespace zav
