/*
 * Times parsing a synthetic NMEA log in this process against running the gpsbabel program on the
 * same text in a file. The log is built before either loop starts.
 */
#include <cstdlib>

#include "core/exception.h"
#include "core/text/format.h"
#include "gps/nmea/parser.h"
#include "gps/nmea/sentence.h"
#include "platform/file_system.h"
#include "support/bars.h"
#include "support/temp_folder.h"

namespace zav {
namespace {

constexpr int kSentences = 100'000;

std::string MakeLog() {
  std::string log;
  // Each step adds two sentences, so half the steps make kSentences.
  for (int i = 0; i < kSentences / 2; ++i) {
    // The clock advances one second a step: 3661 gives 010101, and the last step, 49999, gives
    // 135319, still within one day.
    const std::string time = Format("%.2d%.2d%.2d", i / 3600, i / 60 % 60, i % 60);
    log += BuildSentence(Format("GPGGA,%s,4807.%.3d,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", time, i % 1000));
    log += BuildSentence(Format("GPRMC,%s,A,4807.%.3d,N,01131.000,E,022.4,084.4,290813,003.1,W", time, i % 1000));
  }
  return log;
}

void BM_Parse(benchmark::State& state) {
  const std::string log = MakeLog();
  int records = 0;
  NmeaHandlers handlers;
  handlers.gga = [&](const TKYRGPS_NMEA_GGA&) { ++records; };
  handlers.rmc = [&](const TKYRGPS_NMEA_RMC&) { ++records; };
  Tkyrgps_parser_nmea parser(handlers);
  for ([[maybe_unused]] auto _ : state) {
    records = 0;
    SentenceCutter().Feed(log, [&](std::string_view sentence) { parser.ParseSentence(sentence); });
    // Both handlers count into records, so a sentence that was skipped or rejected stops the
    // benchmark.
    Assert(records == kSentences);
  }
}

// The filter throws the track away, so that nothing is written.
void BM_GpsBabel(benchmark::State& state) {
  const test::TempFolder folder;
  const std::string file = platform::SystemPath(folder.Write("log.nmea", MakeLog()));
  const std::string command = "gpsbabel -t -i nmea -f '" + file + "' -x nuketypes,tracks -o gpx -F /dev/null";
  // This time includes starting a shell and the program, not just the parsing.
  for ([[maybe_unused]] auto _ : state) Assert(std::system(command.c_str()) == 0);
}

RATIO("parsing 100,000 NMEA sentences / GPSBabel reading them", BM_Parse, BM_GpsBabel, 1);

}  // namespace
}  // namespace zav
