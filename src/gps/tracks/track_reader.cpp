/*
 * Walks the source's files and folders and turns their contents into device traffic. Points from
 * PLT and GPX logs become records that are queued and come back through ParsePacket to the replay
 * callback, while NMEA and Garmin lines go straight to their parsers. A count of queued records
 * ties the two ends together: a file is finished once its records have been delivered. Each loop
 * also watches MustEnd, so that a replay can be stopped midway.
 */
#include "gps/tracks/track_reader.h"

#include "core/io/files.h"
#include "core/io/path.h"
#include "gps/devices/command_file.h"
#include "gps/tracks/sats_info.h"
#include "xml/gps_text.h"
#include "xml/xml_walker.h"

namespace zav {
namespace {

constexpr int kPltHeaderLines = 6;

TKYRGPS_REPLAY_RECORD RecordOf(const CoordinateRecord& point) {
  constexpr double kMetresPerFoot = 0.3048;
  TKYRGPS_REPLAY_RECORD record;
  TGPSPositionRecord& fix = record.position;
  fix.PositionLat = point.latitude;
  fix.PositionLon = point.longitude;
  fix.PositionOK = point.position_valid;
  // PLT altitudes are in feet: 1000 becomes 304.8 metres.
  fix.Altitude = point.altitude ? *point.altitude * kMetresPerFoot : kNoDataDouble;
  if (point.time) fix.SetDateTime(*point.time);
  // Marked as no data, so that a value the log lacks is not taken for a real 0.
  fix.GeoidHeight = fix.Speed_KMH = fix.Heading = fix.HDOP = fix.VDOP = fix.PDOP = kNoDataDouble;
  // The same for every PLT point, even one whose position is not valid.
  fix.NavMode = fix.NMEAStatus = 'A';
  fix.FixStatus = 2;
  return record;
}

TKYRGPS_REPLAY_RECORD RecordOf(const GpxData& point) {
  using Fix = TGPSPositionRecord;
  constexpr std::pair<GpxValue, double Fix::*> kOptional[] = {
      {GpxValue::kEle, &Fix::Altitude}, {GpxValue::kSpeed, &Fix::Speed_KMH}, {GpxValue::kCourse, &Fix::Heading},
      {GpxValue::kHdop, &Fix::HDOP},    {GpxValue::kVdop, &Fix::VDOP},       {GpxValue::kPdop, &Fix::PDOP}};
  TKYRGPS_REPLAY_RECORD record{point.position, point.satellites, std::nullopt};
  for (const auto& [value, field] : kOptional) {
    if (!point.Has(value)) record.position.*field = kNoDataDouble;
  }
  // Comes last because a satellite text replaces the tables copied from the point above, and may
  // replace its NavMode.
  if (const auto& text = point.own_texts[GpxOwnText::kSatsInfo]) ReadSatsInfo(*text, record);
  return record;
}

// Subtrees that PlayXml skips whole, so their contents are not walked in search of track points.
bool HoldsNoTrack(GpxElement element) {
  using enum GpxElement;
  return element == kLink || element == kMetadata || element == kRte || element == kWpt;
}

}  // namespace

std::string Tkyrgps_track_reader::PrepareDevicePath() {
  MarkOpen(nullptr);
  // With this option the whole replay runs during opening, and ReadDeviceData then has just the
  // end to report.
  if (Params().replay_while_opening) PlaySource();
  return {};
}

bool Tkyrgps_track_reader::ReadDeviceData() {
  if (!Params().replay_while_opening) PlaySource();
  Fail(kReplayFinished);
  return true;
}

void Tkyrgps_track_reader::ParsePacket(const Packet& packet) {
  if (!packet.replay) return;
  // Whatever the callback raises is swallowed, so the count below still drops. Otherwise PlayFile
  // would go on waiting for this record.
  if (Params().on_replay) IgnoreErrors([&] { Params().on_replay(Unit(), *packet.replay); });
  --undelivered_;
}

void Tkyrgps_track_reader::PlaySource() {
  for (const std::string& line : SplitLines(Source())) {
    if (!line.empty() && !MustEnd()) PlayItem(line);
  }
}

void Tkyrgps_track_reader::PlayItem(const std::string& path) {
  if (!DirectoryExists(path)) return PlayFile(path);
  const auto folder = platform::Files().List(path);
  // A folder that cannot be listed gives no entries. An entry may be a folder itself, hence the
  // recursion.
  while (const auto entry = folder && !MustEnd() ? folder->Next() : std::nullopt) {
    PlayItem(IncludeTrailingPathDelimiter(path) + entry->name);
  }
}

void Tkyrgps_track_reader::PlayFile(const std::string& path) {
  const std::string extension = ExtractFileExt(path);
  const bool is_xml = XmlFileKindByExt(extension) != XmlKind::kUnknown;
  const std::optional<GpsLogKind> kind = TrackFileKindByExt(extension);
  // Past this test a file that is not XML has a kind, which the dereference below relies on.
  if ((!is_xml && !kind) || !FileExists(path)) return;

  SetUnitInfo(unit_info::kSourceFile, ExtractFileName(path));
  IgnoreErrors([&] { is_xml ? PlayXml(path) : PlayLines(path, *kind); });
  // Queued points would be overtaken by a raw log, and lost to the end of the replay.
  while (undelivered_ > 0 && Pause(10)) {
  }
}

void Tkyrgps_track_reader::PlayXml(const std::string& path) {
  const auto on_element = [this](TKYRGPS_XML_PARSER_DATA& data, TKYRGPS_XML_PARSER_STATE& state) {
    state.abort = MustEnd();
    if (state.abort || state.kind != XmlKind::kGpx) return;
    // Skipping has to be decided before the child is entered; the point itself is played at its
    // closing tag, when its children have been read.
    if (state.stage == XmlStage::kBeforeChild) state.skip_child = HoldsNoTrack(data.gpx().child);
    if (state.stage != XmlStage::kClose || data.gpx().kind != GpxElement::kTrkpt) return;
    PlayRecord(RecordOf(data.gpx()));
    Pace();
  };
  ParseXmlDocument(path, on_element, {.read_track_extensions = !Params().replay_without_extensions});
}

void Tkyrgps_track_reader::PlayLines(const std::string& path, GpsLogKind kind) {
  const std::string bytes = ReadFileOrNothing(path);
  // Text stops at the first zero byte. Without one, find gives npos and the whole file is taken.
  // The view points into `bytes`, which must outlive the loop.
  std::string_view text = std::string_view(bytes).substr(0, bytes.find('\0'));
  // PLT files open with six lines that hold no point, the same number that the saver's PltHeader
  // writes.
  for (int line = 0; kind == GpsLogKind::kPlt && line < kPltHeaderLines; ++line) TakeLine(text);
  while (!text.empty() && !MustEnd()) {
    // Lines without an item cost no time. At a read interval of 1600 ms each item is followed by a
    // pause of 100 ms.
    if (PlayLine(TakeLine(text), kind)) Pace();
  }
}

bool Tkyrgps_track_reader::PlayLine(std::string_view line, GpsLogKind kind) {
  if (kind == GpsLogKind::kPlt) {
    const std::optional<CoordinateRecord> point = ParsePltLine(line);
    if (point) PlayRecord(RecordOf(*point));
    return point.has_value();
  }
  if (kind == GpsLogKind::kGarmin) {
    const std::optional<std::string> packet = ParseGarminLogLine(line);
    if (packet) DispatchGarminPacket(*packet);
    return packet.has_value();
  }
  // The parser is given the sentence without its leading dollar sign.
  parser_.ParseSentence(line.substr(line.starts_with('$') ? 1 : 0));
  return !line.empty();
}

void Tkyrgps_track_reader::PlayRecord(const TKYRGPS_REPLAY_RECORD& record) {
  Enqueue({}, std::make_unique<TKYRGPS_REPLAY_RECORD>(record));
  ++undelivered_;
}

}  // namespace zav
