#include "imaging/resampling/stretch_transfer.h"

#include <algorithm>

namespace zav {
namespace {

// Blue, green and red multiplied by alpha (0 to 255 x 255), then alpha (0 to 255). One vector register.
using Sample = float __attribute__((vector_size(16)));

// A sample in the heap, whose blocks on 32-bit Windows are not aligned enough for a vector.
struct [[gnu::packed]] StoredSample {
  Sample value;
};

Sample ToSample(TColor32 color) {
  const float alpha = AlphaComponent(color);
  return Sample{static_cast<float>(BlueComponent(color)), static_cast<float>(GreenComponent(color)),
                static_cast<float>(RedComponent(color)), 1} *
         alpha;
}

// Kernels with negative lobes overshoot.
// NOLINTNEXTLINE(bugprone-incorrect-roundings): the value is never negative, and lround is a call for each channel.
uint32_t ToByte(float value) { return static_cast<int32_t>(std::clamp(value, 0.0F, 255.0F) + 0.5F); }

TColor32 ToColor(const Sample& sample) {
  const uint32_t alpha = ToByte(sample[3]);
  if (alpha == 0) return 0;
  const Sample plain = sample / sample[3];
  return Color32(ToByte(plain[2]), ToByte(plain[1]), ToByte(plain[0]), alpha);
}

TColor32 Combine(TColor32 source, TColor32 target, const TransferMode& mode) {
  if (mode.draw == TDrawMode::dmOpaque) return source;
  if (mode.draw == TDrawMode::dmTransparent) return source == mode.outer_color ? target : source;
  const Sample above = ToSample(source) * (static_cast<float>(mode.master_alpha) / 255);
  if (above[3] == 0) return target;
  const Sample below = ToSample(mode.combine == TCombineMode::cmMerge ? target : target | Color32(0, 0, 0));
  return ToColor(above + below * (1 - above[3] / 255));
}

// The taps of the target pixels `begin` to `end`, where `count` source pixels cover `length` from `origin` on.
std::vector<Taps> MapAxis(const TCustomResampler& resampler, int count, int origin, int64_t length, int begin,
                          int end) {
  const double extent = count / static_cast<double>(length);
  std::vector<Taps> axis;
  axis.reserve(end - begin);
  for (int i = begin; i < end; ++i) axis.push_back(resampler.GetTaps((i + 0.5 - origin) * extent, extent, count));
  return axis;
}

// Mixes the source rows of `rows` into one line. Only one line is ever held, however large the source is.
void MixRows(const IBitmap32Static& source, const Taps& rows, std::span<StoredSample> line) {
  std::ranges::fill(line, StoredSample{});
  int y = rows.first;
  for (const float weight : rows.weights) {
    const TColor32* pixel = source.Row(y++).data();
    for (StoredSample& sample : line) sample.value += ToSample(*pixel++) * weight;
  }
}

TColor32 MixColumns(std::span<const StoredSample> line, const Taps& columns) {
  Sample sum{};
  int x = columns.first;
  for (const float weight : columns.weights) sum += line[x++].value * weight;
  return ToColor(sum);
}

bool AllSingle(const std::vector<Taps>& axis) {
  return std::ranges::all_of(axis, [](const Taps& taps) { return taps.weights.size() == 1; });
}

}  // namespace

void StretchTransferStaticToBitmap32(TBitmap32& target, TRect destination, const IBitmap32Static& source,
                                     const TCustomResampler& resampler, const TransferMode& mode) {
  const TRect clip = target.GetClipRect();
  const TRect area{std::max(clip.Left, destination.Left), std::max(clip.Top, destination.Top),
                   std::min(clip.Right, destination.Right), std::min(clip.Bottom, destination.Bottom)};
  if (area.IsEmpty()) return;

  const TPoint size = source.GetSize();
  const TNearestResampler nearest;
  const TCustomResampler& method =
      destination.Width() == size.X && destination.Height() == size.Y ? nearest : resampler;
  const auto columns = MapAxis(method, size.X, destination.Left, destination.Width(), area.Left, area.Right);
  const auto rows = MapAxis(method, size.Y, destination.Top, destination.Height(), area.Top, area.Bottom);

  const bool only_picks = AllSingle(columns) && AllSingle(rows);
  std::vector<StoredSample> line(only_picks ? 0 : size.X);
  int y = area.Top;
  for (const Taps& row : rows) {
    if (!only_picks) MixRows(source, row, line);
    const std::span<const TColor32> picked = source.Row(row.first);
    TColor32* pixel = target.Row(y++).data() + area.Left;
    for (const Taps& column : columns) {
      *pixel = Combine(only_picks ? picked[column.first] : MixColumns(line, column), *pixel, mode);
      ++pixel;
    }
  }
}

Ref<IBitmap32Static> ResizeBitmap(const IBitmap32Static& source, TPoint size, const TCustomResampler& resampler,
                                  const Ref<IBitmap32StaticFactory>& factory) {
  TBitmap32ByStaticBitmap target(factory);
  target.SetSize(size, false);
  StretchTransferStaticToBitmap32(target, {0, 0, size.X, size.Y}, source, resampler);
  return target.GetStaticBitmap();
}

}  // namespace zav
