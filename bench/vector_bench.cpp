// The line-oriented readers and the hint text must take time in proportion to their input, and warm pools must not
// allocate.
#include "core/text/format.h"
#include "formats/selection/selection_parser.h"
#include "formats/text/csv_parser.h"
#include "formats/text/mp_parser.h"
#include "formats/text/plt_parser.h"
#include "support/bars.h"
#include "vector/items/html_to_hint_text.h"
#include "vector/vector_services.h"

namespace zav {
namespace {

// The pattern of a point takes its number, latitude and longitude.
struct Layout {
  const char* header;
  const char* point;
};

constexpr Layout kPlt{"\n\n\n\n0,2,255,Track\n0\n", "%1:.6f,%2:.6f,0,-777.0,,,\r\n"};
constexpr Layout kCsv{"No,Name,Lat,Lon\n", "%d,Track,%.6f,%.6f\r\n"};
constexpr Layout kMp{"[POLYGON]\nData0=", "(%1:.6f,%2:.6f),"};
constexpr Layout kHlg{"[HIGHLIGHTING]\n", "PointLon_%0:d=%2:.6f\r\nPointLat_%0:d=%1:.6f\r\n"};
constexpr Layout kSls{"[Session]\n", kHlg.point};

template <class Loader, const Layout& kLayout, int kPoints>
void BM_Load(benchmark::State& state) {
  bench::KeepFreedMemory();
  const test::VectorServices services;
  std::string text = kLayout.header;
  for (int i = 0; i < kPoints; ++i) text += Format(kLayout.point, i, 55 + i * 1e-6, 37 + i * 1e-6);
  const Ref<IBinaryData> data = TBinaryData::Create(text);
  Ref<IVectorDataLoader> loader;
  if constexpr (std::is_same_v<Loader, TPLTSimpleParser>) {
    loader = MakeRef<Loader>(services.factory, services.counters);
  } else {
    loader = MakeRef<Loader>(services.factory);
  }
  for (auto _ : state) {
    const auto items = loader->Load(data, nullptr, nullptr, services.data_factory);
    Assert(items->GetItem(0)->GetLLRect()->GetTop() > 55 + (kPoints - 2) * 1e-6);
  }
}

#define SCALING(name, Loader, layout) \
  RATIO(name ": 100,000 / 10,000 points", (BM_Load<Loader, layout, 100000>), (BM_Load<Loader, layout, 10000>), 12)

SCALING("PLT", TPLTSimpleParser, kPlt);
SCALING("CSV", TCsvParser, kCsv);
SCALING("MP", TMpSimpleParser, kMp);
SCALING("HLG", THlgParser, kHlg);
SCALING("SLS", TSlsParser, kSls);

// Each tag is new, and each stands in a piece of text that holds a "<" of its own.
template <size_t kBytes, int kTimes>
void BM_HintText(benchmark::State& state) {
  std::string description;
  for (int i = 0; description.size() < kBytes; ++i) description += Format("%d < %d <i%d>x<p class=%d>", i, i + 1, i, i);
  const auto converter = MakeRef<THtmlToHintTextConverterStuped>();
  for (auto _ : state) {
    for (int i = 0; i < kTimes; ++i)
      Assert(converter->Convert("", description).starts_with("0 x\r\n\r\n1 x\r\n\r\n2 x"));
  }
}
RATIO("hint text of 256 KB / 256 of 1 KB", (BM_HintText<256 * 1024, 1>), (BM_HintText<1024, 256>), 2);

// What a style sheet holds stands before it too, and longer, so each place there begins a long partial match.
template <size_t kBytes, int kTimes>
void BM_HintTextWithStyle(benchmark::State& state) {
  const std::string letters(kBytes / 4, 'a');
  const std::string description = letters + letters + "<style" + letters + ">x</style>";
  const auto converter = MakeRef<THtmlToHintTextConverterStuped>();
  for (auto _ : state) {
    for (int i = 0; i < kTimes; ++i) Assert(converter->Convert("", description) == letters + letters);
  }
}
RATIO("hint text with a style sheet of 256 KB / 256 of 1 KB", (BM_HintTextWithStyle<256 * 1024, 1>),
      (BM_HintTextWithStyle<1024, 256>), 2);

// A tag that no other piece ends with is taken without a level of the search tree for each of its "<".
double AllocationsPerLongTag() {
  const std::string description = std::string(64 * 1024, '<') + ">";
  const auto converter = MakeRef<THtmlToHintTextConverterStuped>();
  return bench::CountAllocations([&] { Assert(converter->Convert("", description).empty()); });
}
FIGURE("allocations for the hint text of a tag of 64 KB", AllocationsPerLongTag, 100);

// The memory that a description of a megabyte takes at its most while it becomes a hint, over its length. Single tags,
// the same or all different, go in two walks that keep each tag that differs once, and take about what the copies of
// the text take: 4 and 5 bytes a byte, against 32 while each piece was kept. Nested tags fill the search tree most with
// many openings a piece, or with many tags that differ: in the 32-bit build 40 and 22 bytes a byte. They took 4 while
// they went one at a time, in a time that grew with the square of the length; the tree keeps every opening of the
// text, and these texts hold one in every second byte.
template <int kKind>
double PeakBytesPerByte() {
  std::string description;
  for (int i = 0; description.size() < (1 << 20); ++i) {
    description += kKind == 0 ? "<>" : kKind == 1 ? Format("<%d>", i) : kKind == 2 ? "<<>" : Format("<%d<%d>", i, i);
  }
  const auto converter = MakeRef<THtmlToHintTextConverterStuped>();
  const double bytes = bench::PeakHeldBytes([&] { Assert(converter->Convert("", description).empty()); });
  return bytes / static_cast<double>(description.size());
}
FIGURE("peak bytes per byte of a hint text of single tags", PeakBytesPerByte<0>, 5);
FIGURE("peak bytes per byte of a hint text of different single tags", PeakBytesPerByte<1>, 6);
FIGURE("peak bytes per byte of a hint text of tags in tags", PeakBytesPerByte<2>, 41);
FIGURE("peak bytes per byte of a hint text of different tags in tags", PeakBytesPerByte<3>, 31);

// A text without markup or a place to break is the hint whole: it is held once more, as its copy, and not in UTF-16
// on the way, which took 8 bytes a byte.
double PeakBytesPerByteOfPlainText() {
  const std::string description(1 << 20, 'a');
  const auto converter = MakeRef<THtmlToHintTextConverterStuped>();
  const double bytes = bench::PeakHeldBytes([&] { Assert(converter->Convert("", description) == description); });
  return bytes / static_cast<double>(description.size());
}
FIGURE("peak bytes per byte of a hint text of plain text", PeakBytesPerByteOfPlainText, 3);

double AllocationsPerClip() {
  const test::VectorServices services;
  const auto polygon = services.factory->CreateLonLatPolygonByRect({-5, 15, 15, -5});
  const auto clip = [](const Ref<IEnumDoublePoint>& source) {
    const auto clipped = NewEnumClipByRectClosed({0, 0, 10, 10}, NewEnumFilterEqual(source));
    const auto points = NewDoublePointsAggregator();
    while (const std::optional<TDoublePoint> point = clipped->Next()) points->Add(*point);
  };
  clip(polygon->GetEnum());
  const Ref<IEnumDoublePoint> source = polygon->GetEnum();
  return bench::CountAllocations([&] { clip(source); });
}
FIGURE("allocations per filtered clip with warm pools", AllocationsPerClip, 0);

}  // namespace
}  // namespace zav
