// The GPX elements that the walker knows, and the record that it fills for one.
#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

#include "platform/clock.h"
#include "xml/gps_records.h"
#include "xml/tag_table.h"

namespace zav {

enum class GpxElement : uint8_t { kGpx, kLink, kMetadata, kRte, kRtept, kTrk, kTrkpt, kTrkseg, kWpt };
inline constexpr std::string_view kGpxElementNames[] = {"gpx", "link",  "metadata", "rte", "rtept",
                                                        "trk", "trkpt", "trkseg",   "wpt"};

enum class GpxTrackText : uint8_t { kName, kCmt, kDesc, kSrc, kNumber, kType };
inline constexpr std::string_view kGpxTrackTextNames[] = {"name", "cmt", "desc", "src", "number", "type"};

enum class GpxPointText : uint8_t { kName, kCmt, kDesc, kSrc, kSym, kType };
inline constexpr std::string_view kGpxPointTextNames[] = {"name", "cmt", "desc", "src", "sym", "type"};

// Callers offer these when present; the walker does not fill them.
enum class GpxPointExtension : uint8_t { kDepth, kTemperature };
inline constexpr std::string_view kGpxPointExtensionNames[] = {"gpxx:Depth", "gpxx:Temperature"};

// The extension that our own track logs write, under this prefix.
inline constexpr std::string_view kGpxOwnPrefix = "zavx:";
enum class GpxOwnText : uint8_t { kFileName, kSatsInfo, kSrc };
inline constexpr std::string_view kGpxOwnTextNames[] = {"file_name", "sats_info", "src"};

// The values that a point can carry.
enum class GpxValue : uint8_t {
  kLatLon,
  kEle,
  kTime,
  kMagVar,
  kGeoidHeight,
  kFix,
  kSat,
  kHdop,
  kVdop,
  kPdop,
  kSpeed,
  kCourse,
  kVerticalSpeed
};

struct GpxData {
  static std::optional<GpxElement> Identify(std::string_view name) {
    return FindTag<GpxElement>(kGpxElementNames, name);
  }
  void ReadAttributes(pugi::xml_node element);
  // Takes in a child that is not an element of the table. One that cannot be read changes nothing.
  void FoldValue(pugi::xml_node value, bool read_display_color);

  bool Has(GpxValue value) const { return values >> static_cast<int>(value) & 1; }

  GpxElement kind{};
  GpxElement child{};  // The child about to be walked, or just walked.

  // Of rte and trk.
  TagTexts<GpxTrackText, std::size(kGpxTrackTextNames)> track_texts;
  std::optional<std::string> display_color;

  // Of rtept, trkpt and wpt. A field of the position is 0 unless `Has` its value.
  TGPSPositionRecord position{};
  uint8_t satellites = 0;
  uint16_t values = 0;
  TagTexts<GpxPointText, std::size(kGpxPointTextNames)> point_texts;
  TagTexts<GpxPointExtension, std::size(kGpxPointExtensionNames)> point_extensions;
  TagTexts<GpxOwnText, std::size(kGpxOwnTextNames)> own_texts;
  std::optional<TDateTime> local_time;
  std::optional<TDateTime> system_time;
  std::optional<double> time_shift;
};

}  // namespace zav
