/*
 * Answers a height question by reading one 16-bit sample from a grid file. The constructor takes
 * the grid's layout and the parts of the file name from its settings section. GetPointElevation
 * turns the point into a file name, line and column, and ReadSample fetches the two bytes, asking
 * FindTiffLine where the line starts when the file is a TIFF. Failures on the way end as
 * kNoElevation.
 */
#include "terrain/terrain_provider_by_external.h"

#include <map>

#include "core/io/files.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "core/text/text.h"
#include "geometry/primitives.h"

namespace zav {
namespace {

// Nothing past the end of the file.
std::optional<uint32_t> ReadNumber(platform::File& file, uint64_t offset, size_t size, bool big_endian = false) {
  uint8_t bytes[4];
  if (file.ReadAt(offset, {bytes, size}) != size) return std::nullopt;
  uint32_t value = 0;
  // Folds in the most significant byte first: 01 2C gives 300 as big-endian and 11265 as
  // little-endian. `size` may be 4 at most.
  for (size_t i = 0; i < size; ++i) value = value << 8 | bytes[big_endian ? i : size - 1 - i];
  return value;
}

// Where a line of samples starts, and the byte order of its samples.
struct GridLine {
  uint64_t offset = 0;
  bool big_endian = false;
};

// Line `row` of a TIFF file of that many 16-bit samples and lines.
std::optional<GridLine> FindTiffLine(platform::File& file, uint32_t samples, uint32_t lines, uint32_t row) {
  enum Tag { kWidth = 256, kLength = 257, kBitsPerSample = 258, kCompression = 259, kStripOffsets = 273 };
  constexpr uint32_t kLittleEndianMagic = 0x002A4949;
  constexpr uint32_t kBigEndianMagic = 0x2A004D4D;
  constexpr uint32_t kLongType = 4;
  // Read as little-endian before the order is known, so both constants are written that way: 4D 4D
  // 00 2A reads as 0x2A004D4D.
  const auto magic = ReadNumber(file, 0, 4);
  if (magic != kLittleEndianMagic && magic != kBigEndianMagic) return std::nullopt;
  const auto read = [&](uint64_t offset, size_t size) {
    return ReadNumber(file, offset, size, magic == kBigEndianMagic);
  };

  // Each entry is a tag, a type, a count, and the values or, when those do not fit, their offset.
  std::map<uint32_t, uint64_t> entries;
  const uint64_t directory = read(4, 4).value_or(0);
  for (uint32_t i = 0, count = read(directory, 2).value_or(0); i < count; ++i) {
    const uint64_t entry = directory + 2 + 12 * i;
    const auto tag = read(entry, 2);
    if (!tag) return std::nullopt;
    entries[*tag] = entry;
  }
  // Refuses a tag that is absent or has another count. A single 16-bit width sits in the entry
  // itself, at byte 8; 1201 strip offsets of 4 bytes take 4804, so there the entry holds their
  // offset.
  const auto value = [&](Tag tag, uint32_t count, uint32_t index) -> std::optional<uint32_t> {
    if (!entries.contains(tag) || read(entries[tag] + 4, 4) != count) return std::nullopt;
    const uint64_t size = read(entries[tag] + 2, 2) == kLongType ? 4 : 2;
    const uint64_t values = size * count <= 4 ? entries[tag] + 8 : read(entries[tag] + 8, 4).value_or(0);
    return read(values + size * index, static_cast<size_t>(size));
  };
  // An empty optional differs from any number, so a missing tag is refused too.
  if (value(kWidth, 1, 0) != samples || value(kLength, 1, 0) != lines || value(kBitsPerSample, 1, 0) != 16u)
    return std::nullopt;
  if (entries.contains(kCompression) && value(kCompression, 1, 0) != 1u) return std::nullopt;
  const auto offset = value(kStripOffsets, lines, row);
  if (!offset) return std::nullopt;
  return GridLine{*offset, magic == kBigEndianMagic};
}

}  // namespace

TTerrainProviderByExternal::TTerrainProviderByExternal(const std::string& terrain_folder,
                                                       const IConfigDataProvider& section, bool is_projected)
    : is_projected_(is_projected),
      samples_(section.ReadInteger("SamplesCount", 0)),
      lines_(section.ReadInteger("LinesCount", 0)),
      void_value_(section.ReadInteger("VoidValue", INT16_MIN)),
      swap_bytes_(section.ReadInteger("ByteOrder", 0) != 0),
      name_start_(section.ReadString("Folder", "")),
      suffix_(section.ReadString("Suffix", "")) {
  if (name_start_.empty()) name_start_ = IncludeTrailingPathDelimiter(terrain_folder);
  // Tested before the prefix is added, since a prefix alone would make the name look present.
  enabled_ = section.ReadString("Enabled", "") == "1" && !name_start_.empty() && samples_ > 0;
  name_start_ += section.ReadString("Prefix", "");
}

float TTerrainProviderByExternal::GetPointElevation(TDoublePoint lon_lat, Zoom) {
  // Negated so that NaN fails as well; the bound keeps the casts to int in range.
  if (!enabled_ || is_projected_ || lines_ < 1 || !(std::abs(lon_lat.X) + std::abs(lon_lat.Y) < 1000))
    return kNoElevation;
  const int west = static_cast<int>(std::floor(lon_lat.X));
  const int south = static_cast<int>(std::floor(lon_lat.Y));
  const TPoint sample = PointFromDoublePoint(
      {(lon_lat.X - west) * (samples_ - 1), (1 - (lon_lat.Y - south)) * (lines_ - 1)}, TPointRoundingMode::kNearest);
  const std::string name = Format("%s%s%.2d%s%.3d%s", name_start_, south < 0 ? "S" : "N", std::abs(south),
                                  west < 0 ? "W" : "E", std::abs(west), suffix_);

  std::optional<uint16_t> bits;
  IgnoreErrors([&] { bits = ReadSample(name, sample.Y, sample.X); });
  if (!bits) return kNoElevation;
  const auto height = static_cast<int16_t>(*bits);
  // A VoidValue of 0 turns this test off, so heights of 0 remain.
  return void_value_ != 0 && height == void_value_ ? kNoElevation : static_cast<float>(height);
}

std::optional<uint16_t> TTerrainProviderByExternal::ReadSample(const std::string& file_name, uint32_t row,
                                                               uint32_t column) {
  // After an open that gave no file, `file_` is empty and the next call tries again, even for the
  // same name.
  if (!file_ || file_name != open_name_) {
    file_ = OpenFileForRead(file_name, false);
    open_name_ = file_name;
  }
  if (!file_) return std::nullopt;
  // A raw grid is little-endian; the byte order of the section swaps the bytes from those of the file.
  std::optional<GridLine> line = GridLine{uint64_t{row} * samples_ * 2};
  if (EndsText(file_name, ".tif")) line = FindTiffLine(*file_, samples_, lines_, row);
  if (!line) return std::nullopt;
  // The setting inverts whichever order was found: a raw grid is then read as big-endian, a
  // big-endian TIFF as little-endian.
  return ReadNumber(*file_, line->offset + uint64_t{column} * 2, 2, line->big_endian != swap_bytes_);
}

}  // namespace zav
