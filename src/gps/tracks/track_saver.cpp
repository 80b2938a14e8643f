/*
 * Keeps a small progress record for each stream and derives from it which header, track start or
 * track end has to accompany a point. Fixes feed the PLT and GPX streams, raw text the other two,
 * and all of it leaves through the virtual Write. Public calls take the lock first; the private
 * helpers and FinishStream expect it to be held wherever threads share the saver.
 */
#include "gps/tracks/track_saver.h"

#include <utility>

#include "core/date_time.h"
#include "core/text/format.h"
#include "geometry/primitives.h"
#include "xml/gps_text.h"

namespace zav {
namespace {

std::string PltHeader() {
  return "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n"
         "0,2,255,Track Log File - " +
         FormatDateTime("dd.mm.yyyy hh:nn:ss", platform::LocalNow()) + ",1,0,2,8421376\r\n0\r\n";
}

std::string PltLine(const TGPSPositionRecord& fix, bool new_segment) {
  constexpr double kFeetPerMetre = 3.2808398950131233596;
  // PLT wants feet, so 100 m is written as about 328.084, and -777 stands for an unknown altitude.
  return Format(
      "%s,%s,%d,%s,%g,%s,%s\r\n", FormatDouble(fix.PositionLat, 8), FormatDouble(fix.PositionLon, 8),
      new_segment ? 1 : 0, IsNoDataDouble(fix.Altitude) ? "-777" : FormatDouble(fix.Altitude * kFeetPerMetre, 4),
      fix.UTCDate + fix.UTCTime, FormatDateTime("dd.mm.yyyy", fix.UTCDate), FormatDateTime("hh:nn:ss", fix.UTCTime));
}

}  // namespace

void Tkyrgps_track_saver::SavePoint(const TKYRGPS_TRACK_SAVER_POINT& point) {
  WriteLock lock(lock_);
  const TGPSPositionRecord& fix = point.position;
  const bool valid = fix.PositionOK && !(gpx_.Options().skip_without_fix && fix.FixDimension < 2);
  for (const GpsLogKind kind : {GpsLogKind::kPlt, GpsLogKind::kGpx}) {
    if (!IsActive(kind)) continue;
    // The track end is no point, so it is passed with false and cannot trigger a change of file
    // between two points. If no track is open the text is empty.
    valid ? WritePoint(kind, point) : Write(kind, CloseTrack(kind), false);
  }
}

void Tkyrgps_track_saver::SaveRawData(std::string_view text) {
  WriteLock lock(lock_);
  for (const GpsLogKind kind : {GpsLogKind::kNmea, GpsLogKind::kGarmin}) {
    if (IsActive(kind) && !text.empty()) Write(kind, text, true);
  }
}

void Tkyrgps_track_saver::NoteTimeChange() {
  WriteLock lock(lock_);
  gpx_.NoteTimeChange();
}

void Tkyrgps_track_saver::WritePoint(GpsLogKind kind, const TKYRGPS_TRACK_SAVER_POINT& point) {
  const bool is_gpx = kind == GpsLogKind::kGpx;
  Progress& progress = progress_.Of(kind);
  std::string text;
  if (progress.track_number == 0) text = is_gpx ? gpx_.Header(point) : PltHeader();
  // For the fixes valid, valid, invalid, valid, GPX gets a header, track 1 with two points, its
  // end, then track 2 with one. PLT marks the same three points 1, 0, 1.
  const bool new_track = !std::exchange(progress.track_open, true);
  if (new_track) ++progress.track_number;
  if (new_track && is_gpx) text += gpx_.TrackStart(point, progress.track_number);
  text += is_gpx ? gpx_.Point(point) : PltLine(point.position, new_track);
  // Header, track start and point go out as one text. Progress is updated beforehand, because
  // Write may finish the stream and reset it.
  Write(kind, text, true);
}

std::string Tkyrgps_track_saver::CloseTrack(GpsLogKind kind) {
  // The exchange makes a second close yield nothing. PLT has no end mark; its next line carries
  // the segment flag instead.
  const bool was_open = std::exchange(progress_.Of(kind).track_open, false);
  return std::string(was_open && kind == GpsLogKind::kGpx ? GpxText::kTrackEnd : "");
}

std::string Tkyrgps_track_saver::FinishStream(GpsLogKind kind) {
  std::string text = CloseTrack(kind);
  // Back at 0, the next point writes a header again. A stream that had no point gets no document
  // end.
  if (std::exchange(progress_.Of(kind).track_number, 0) > 0 && kind == GpsLogKind::kGpx) text += GpxText::kDocumentEnd;
  return text;
}

}  // namespace zav
