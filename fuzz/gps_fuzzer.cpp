// What a receiver sends or a log holds, on its way to a published position and back into log text.
#include "core/io/binary_data.h"
#include "gps/current_fix.h"
#include "gps/devices/command_file.h"
#include "gps/devices/proprietary.h"
#include "gps/nmea/parser.h"
#include "gps/nmea/sentence.h"
#include "xml/gps_text.h"

namespace zav {
namespace {

void Read(std::string_view bytes) {
  CurrentFix fix(MakeRef<TGPSPositionFactory>());
  const auto apply = [&fix](const auto& record) { fix.Apply(record); };
  Tkyrgps_parser_nmea parser({apply, apply, apply, apply, apply, [](auto&) {}, nullptr, ReadProprietarySentence});
  // With "*" at its end a sentence needs no checksum.
  SentenceCutter().Feed(bytes, [&](std::string_view text) { parser.ParseSentence(std::string(text) + "*"); });

  if (const auto packet = TKYRGPS_GARMIN_PACKET::Parse(bytes)) {
    if (const auto position = packet->AsPosition()) apply(*position);
    if (const auto satellites = packet->AsSatellites()) apply(*satellites);
  }
  fix.Publish();
  GpxText({{.speed = true, .sats_info = true, .zavx = true}}).Point(fix.AsLogPoint(0));

  TKYRGPS_REPLAY_RECORD replay;
  ReadSatsInfo(bytes, replay);
  apply(replay);
  ParseGarminLogLine(bytes);
  ParsePltLine(bytes);
  ParseCoordinateTriple(bytes);
  ParseIsoTime(bytes);
  CommandFile(bytes).Values("COMMON", "start");
}

}  // namespace
}  // namespace zav

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zav::Read(zav::AsText({data, size}));
  return 0;
}
