// The immutable 32-bit bitmap in which every decoded tile and icon travels.
#pragma once

#include <cstdint>
#include <span>

#include "core/point.h"
#include "core/ref.h"

namespace zav {

// 0xAARRGGBB, not premultiplied; in memory blue, green, red, alpha.
using TColor32 = uint32_t;

constexpr TColor32 Color32(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 255) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}
constexpr uint8_t AlphaComponent(TColor32 color) { return static_cast<uint8_t>(color >> 24); }
constexpr uint8_t RedComponent(TColor32 color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t GreenComponent(TColor32 color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueComponent(TColor32 color) { return static_cast<uint8_t>(color); }

// Rows run top-down without padding. Safe from any thread.
class IBitmap32Static : public virtual IInterface {
 public:
  TPoint GetSize() const { return size_; }
  const TColor32* GetData() const { return data_; }
  std::span<const TColor32> Pixels() const { return {data_, static_cast<size_t>(size_.X) * size_.Y}; }
  std::span<const TColor32> Row(int y) const { return Pixels().subspan(static_cast<size_t>(y) * size_.X, size_.X); }

 protected:
  TPoint size_;
  TColor32* data_ = nullptr;
};

// A bitmap as its maker sees it. The maker fills it, hands it on as an IBitmap32Static and writes no more.
class WritableBitmap : public IBitmap32Static {
 public:
  std::span<TColor32> WritablePixels() { return {data_, Pixels().size()}; }
  std::span<TColor32> WritableRow(int y) { return WritablePixels().subspan(static_cast<size_t>(y) * size_.X, size_.X); }
};

}  // namespace zav
