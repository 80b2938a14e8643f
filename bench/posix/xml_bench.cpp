// The XML readers against GPSBabel, against the size of their input, and against a tenth of it.
#include <malloc.h>

#include <cstdlib>
#include <fstream>

#include "archive/archive_factory.h"
#include "core/text/format.h"
#include "formats/kml/kml_string_loaders.h"
#include "formats/xml/xml_info_parser.h"
#include "support/bars.h"
#include "support/temp_folder.h"
#include "vector/vector_services.h"

namespace zav {
namespace {

constexpr int kLongTrack = 100'000;

// The pattern of a point takes its latitude and longitude.
struct Markup {
  const char* opening;
  const char* point;
  const char* closing;
};

constexpr Markup kGpx{"<gpx version=\"1.1\"><trk><name>Track</name><trkseg>\n",
                      "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>150.0</ele><time>2013-08-29T12:00:00Z</time></trkpt>\n",
                      "</trkseg></trk></gpx>"};
constexpr Markup kKml{"<kml><Placemark><name>Track</name><LineString><coordinates>", "%1:.6f,%0:.6f,150\n",
                      "</coordinates></LineString></Placemark></kml>"};

std::string Document(const Markup& markup, int points) {
  std::string text = markup.opening;
  for (int i = 0; i < points; ++i) text += Format(markup.point, 55 + i * 1e-6, 37 + i * 1e-6);
  return text + markup.closing;
}

// KML is read with its structure or searched for its tags, on its own or packed in a KMZ archive.
enum class Reader { kXml, kSearch, kKmz, kSearchedKmz };

struct Readers : test::VectorServices {
  // The bytes that `reader` takes for `document`.
  std::string Input(Reader reader, const std::string& document) const {
    if (reader != Reader::kKmz && reader != Reader::kSearchedKmz) return document;
    std::vector<uint8_t> zip;
    const auto writer = archives->CreateZipWriterByStream(zip);
    writer->AddFile(TBinaryData::Create(document), "doc.kml", 0);
    writer->Finish();
    return {zip.begin(), zip.end()};
  }

  void Read(Reader reader, std::string_view input, int points) const {
    const auto& loader = *loaders[static_cast<int>(reader)];
    Assert(Load(loader, input)->GetItem(0)->GetLLRect()->GetTop() > 55 + (points - 2) * 1e-6);
  }

  const Ref<IArchiveReadWriteFactory> archives = MakeRef<TArchiveReadWriteFactory>();
  // In the order of Reader.
  const Ref<IVectorDataLoader> loaders[4] = {
      MakeRef<TXmlInfoSimpleParser>(factory, nullptr, counters), MakeRef<TKmlInfoSimpleParser>(factory, nullptr),
      MakeRef<TXmlInfoSimpleParser>(factory, archives, counters),
      MakeRef<TKmzInfoSimpleParser>(MakeRef<TKmlInfoSimpleParser>(factory, nullptr), archives, counters)};
};

template <const Markup& kMarkup, int kPoints, Reader kReader = Reader::kXml>
void BM_Read(benchmark::State& state) {
  bench::KeepFreedMemory();
  const Readers readers;
  const std::string input = readers.Input(kReader, Document(kMarkup, kPoints));
  for (auto _ : state) readers.Read(kReader, input, kPoints);
}

// With no output named, it only reads.
void BM_GpsBabel(benchmark::State& state) {
  const test::TempFolder folder;
  const std::string file = platform::SystemPath(folder.Write("track.gpx", Document(kGpx, kLongTrack)));
  const std::string command = "gpsbabel -t -i gpx -f '" + file + "' >/dev/null";
  for (auto _ : state) Assert(std::system(command.c_str()) == 0);
}

double PeakMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != "VmHWM:";) {
  }
  double kibibytes = 0;
  Assert(static_cast<bool>(status >> kibibytes));
  return kibibytes / 1024;
}

// Counts the reader's copy of the file too.
double PeakPerFileSize() {
  const Readers readers;
  const std::string text = Document(kGpx, kLongTrack);
  malloc_trim(0);
  Assert(static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush));  // Forgets earlier peaks.
  const double before = bench::ResidentMiB();
  readers.Read(Reader::kXml, text, kLongTrack);
  return (PeakMiB() - before) * (1 << 20) / static_cast<double>(text.size());
}

RATIO("GPX of 100,000 points / GPSBabel reading it", (BM_Read<kGpx, kLongTrack>), BM_GpsBabel, 1);
FIGURE("GPX of 100,000 points: peak memory / size of the file", PeakPerFileSize, 10);

// Ten times the points, for each reader.
#define SCALING(name, markup, reader) \
  RATIO(name ": 100,000 / 10,000 points", (BM_Read<markup, kLongTrack, reader>), (BM_Read<markup, 10'000, reader>), 12)

SCALING("GPX", kGpx, Reader::kXml);
SCALING("KML", kKml, Reader::kXml);
SCALING("searched KML", kKml, Reader::kSearch);
SCALING("KMZ", kKml, Reader::kKmz);
SCALING("searched KMZ", kKml, Reader::kSearchedKmz);

}  // namespace
}  // namespace zav
