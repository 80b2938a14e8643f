// JPEG tiles of 2048 pixels whose scans would cost the decoder seconds, and sound ones of as many scans: the bytes that
// the end-to-end tests and the benchmarks store.
#pragma once

#include <string>

namespace zav::test {

enum class CostlyJpeg {
  // 500 scans, all but the first of one band whose blocks hold only their last coefficient, arithmetic-coded.
  kProgressiveRepeats,
  // The first scan of grey alone, then the scan of all three components 330 times, arithmetic-coded.
  kSequentialRepeats,
  // The same of a flat picture, in a few kilobytes.
  kSequentialFlatRepeats,
  // The same, Huffman-coded, whose scans take bytes for every block: 16 MB.
  kSequentialHuffmanRepeats,
  // Of three components: the scans of the first kind, as many as the decoder takes.
  kCostliestTaken,
};

std::string CostlyJpegTile(CostlyJpeg kind);

// A picture of three components that sends each coefficient alone, in two bits: 380 scans, arithmetic-coded.
std::string JpegTileOfEachCoefficientAlone();

}  // namespace zav::test
