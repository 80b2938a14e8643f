#include "plugin/support/costly_jpegs.h"

#include "imaging/jpeg_files.h"

namespace zav::test {

namespace {

constexpr int kSide = 2048;

// `jpeg` whose scans after the first are replaced by `times` copies of the last scan of `other`.
std::string WithFirstScanThen(const std::string& jpeg, const std::string& other, int times) {
  const std::vector<size_t> starts = ScanStarts(jpeg);
  const std::vector<size_t> others = ScanStarts(other);
  const std::string scan = other.substr(others[others.size() - 2], others.back() - others[others.size() - 2]);
  std::string bytes = jpeg.substr(0, starts[1]);
  for (int i = 0; i < times; ++i) bytes += scan;
  return bytes + jpeg.substr(starts.back());
}

std::string SequentialRepeats(bool arithmetic) {
  const std::string grey_first =
      EncodeJpeg({kSide, kSide, 3, arithmetic, {{1, {0}, 0, 63, 0, 0}, {2, {1, 2}, 0, 63, 0, 0}}, false});
  return WithFirstScanThen(grey_first, EncodeJpeg({kSide, kSide, 3, arithmetic, {}, false}), 330);
}

}  // namespace

std::string CostlyJpegTile(CostlyJpeg kind) {
  switch (kind) {
    case CostlyJpeg::kProgressiveRepeats:
      return WithScanRepeated(EncodeJpeg({kSide, kSide, 1, true, MeansThenTheRest(1), false}), -1, 498);
    case CostlyJpeg::kSequentialRepeats:
      return SequentialRepeats(true);
    case CostlyJpeg::kSequentialHuffmanRepeats:
      return SequentialRepeats(false);
    case CostlyJpeg::kCostliestTaken:
      return WithScanRepeated(EncodeJpeg({kSide, kSide, 3, true, MeansThenTheRest(3), false}), -1, 36);
  }
  return {};
}

std::string JpegTileOfEachCoefficientAlone() {
  return EncodeJpeg({kSide, kSide, 3, true, EachCoefficientAlone(3, 1), true});
}

}  // namespace zav::test
