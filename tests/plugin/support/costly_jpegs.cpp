#include "plugin/support/costly_jpegs.h"

#include "imaging/jpeg_files.h"

namespace zav::test {

namespace {

constexpr int kSide = 2048;

// `jpeg` whose scans after the first are replaced by `times` copies of the one scan of `other`, each with the tables
// that `other` gives it after its frame.
std::string WithFirstScanThen(const std::string& jpeg, const std::string& other, int times) {
  const std::vector<size_t> starts = ScanStarts(jpeg);
  const size_t tables = AfterFrame(other);
  const std::string scan = other.substr(tables, ScanStarts(other).back() - tables);
  std::string bytes = jpeg.substr(0, starts[1]);
  for (int i = 0; i < times; ++i) bytes += scan;
  return bytes + jpeg.substr(starts.back());
}

std::string SequentialRepeats(bool arithmetic, JpegPlan::Content content, int times) {
  const std::string grey_first =
      EncodeJpeg({kSide, kSide, 3, arithmetic, {{1, {0}, 0, 63, 0, 0}, {2, {1, 2}, 0, 63, 0, 0}}, content});
  return WithFirstScanThen(grey_first, EncodeJpeg({kSide, kSide, 3, arithmetic, {}, content}), times);
}

}  // namespace

std::string CostlyJpegTile(CostlyJpeg kind) {
  switch (kind) {
    case CostlyJpeg::kProgressiveRepeats:
      return WithScanRepeated(EncodeJpeg({kSide, kSide, 1, true, MeansThenTheRest(1), JpegPlan::kLastCoefficient}), -1,
                              498);
    case CostlyJpeg::kSequentialRepeats:
      return SequentialRepeats(true, JpegPlan::kLastCoefficient, 330);
    case CostlyJpeg::kSequentialFlatRepeats:
      return SequentialRepeats(true, JpegPlan::kFlat, 330);
    case CostlyJpeg::kSequentialHuffmanRepeats:
      return SequentialRepeats(false, JpegPlan::kFlat, 330);
    case CostlyJpeg::kCostliestTaken:
      return WithScanRepeated(EncodeJpeg({kSide, kSide, 3, true, MeansThenTheRest(3), JpegPlan::kLastCoefficient}), -1,
                              36);
  }
  return {};
}

std::string JpegTileOfEachCoefficientAlone() {
  return EncodeJpeg({kSide, kSide, 3, true, EachCoefficientAlone(3, 1), JpegPlan::kPicture});
}

}  // namespace zav::test
