// The text of a GPX 1.1 track log, piece by piece.
//
// Readers of stored logs rely on three oddities: local times end in "Z" too, a point holds "speed" and "course" as in
// GPX 1.0, and "magvar" has no sign.
#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "xml/gps_records.h"

namespace zav {

struct TKYRGPS_TRACK_SAVER_OPTIONS {
  std::optional<bool> standalone = true;  // Of the XML declaration.
  bool skip_without_fix = false;          // A point that is neither 2D nor 3D breaks the track.
  bool course = false;
  bool speed = false;
  bool sats_info = false;

  // What the time information holds.
  bool localtime = false;
  bool systemtime = false;
  bool timeshift = false;

  // The namespaces to declare. The last two are also written into.
  bool gpxx = false;
  bool gpxtpx = false;
  bool zavx = false;
  bool nmea = false;
};

struct TKYRGPS_TRACK_SAVER_POINT {
  TGPSPositionRecord position;
  std::optional<TGPSFixSatellites> fix = std::nullopt;
  std::string sats_info = {};
  uint8_t unit = 0;
};

// The places of the document whose text the owner may supply, in the order of the document.
// clang-format off
enum class GpxPart : uint8_t {
  kNamespaces, kCreator, kSchemaLocations,
  kName, kDesc, kAuthor, kCopyright, kLink, kKeywords, kBounds, kExtensions,
  kTrackName, kTrackCmt, kTrackDesc, kTrackSrc, kTrackLink, kTrackType, kTrackExtensions,
  kPointName, kPointCmt, kPointDesc, kPointSrc, kPointLink, kPointSym, kPointType, kPointExtensions,
  kCount
};
// clang-format on

using GpxParts = std::bitset<static_cast<size_t>(GpxPart::kCount)>;

// The owner's answer about one part. The text of a plain part gets escaped; that of any other is XML.
struct TKYRGPS_TRACK_SAVER_REQUEST {
  std::string text;
  bool built_in = true;  // Adds what the saver itself has for the part.
};

// What it raises counts as no answer.
using TKYRGPS_TRACK_SAVER_CALLBACK =
    std::function<TKYRGPS_TRACK_SAVER_REQUEST(GpxPart, const TKYRGPS_TRACK_SAVER_POINT&)>;

struct GpxSetup {
  TKYRGPS_TRACK_SAVER_OPTIONS options;
  GpxParts optional_parts = {};  // To ask for, besides the first three and those with built-in content.
  TKYRGPS_TRACK_SAVER_CALLBACK callback = nullptr;
};

// Serves one thread at a time. Each piece is given the point that is being saved.
class GpxText {
 public:
  static constexpr std::string_view kTrackEnd = "</trkseg>\r\n</trk>\r\n";
  static constexpr std::string_view kDocumentEnd = "</gpx>\r\n";

  explicit GpxText(GpxSetup setup = {}) : setup_(std::move(setup)) {}

  const TKYRGPS_TRACK_SAVER_OPTIONS& Options() const { return setup_.options; }
  // Makes the next point carry the time information, as every track does.
  void NoteTimeChange() { time_changed_ = true; }

  std::string Header(const TKYRGPS_TRACK_SAVER_POINT& point);
  // A track and its one segment.
  std::string TrackStart(const TKYRGPS_TRACK_SAVER_POINT& point, int number);
  std::string Point(const TKYRGPS_TRACK_SAVER_POINT& point);

 private:
  std::string Parts(GpxPart first, GpxPart last, const TKYRGPS_TRACK_SAVER_POINT& point);
  std::string BuildElementText(GpxPart part, const TKYRGPS_TRACK_SAVER_POINT& point);
  std::string Extensions(GpxPart part, std::string text, const TKYRGPS_TRACK_SAVER_POINT& point);
  std::string TimeInformation() const;

  GpxSetup setup_;
  bool time_changed_ = false;
};

}  // namespace zav
