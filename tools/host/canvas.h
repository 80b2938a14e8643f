// A device context over pixels in memory.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/view.h"

namespace zav::host {

// Colours are 0xRRGGBB.
class Canvas {
 public:
  explicit Canvas(TPoint size, uint32_t colour = 0);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  // Maps the device context's logical units onto its pixels another way: `window` logical units span `viewport` pixels
  // (the extents of MM_ISOTROPIC and MM_ANISOTROPIC; a negative one turns that axis round), and logical (0, 0) lies at
  // pixel `origin`. MM_TEXT restores the default, which the other members assume.
  void SetMapping(int map_mode, TPoint window = {1, 1}, TPoint viewport = {1, 1}, TPoint origin = {}) const;
  TPoint size() const { return size_; }
  // Rows run top-down. The top byte of a pixel means nothing.
  std::span<uint32_t> Pixels() const;
  uint32_t At(TPoint point) const { return Pixels()[point.Y * size_.X + point.X] & 0xFFFFFF; }

  void Fill(uint32_t colour) const;
  void DrawLine(const View& view, std::span<const TDoublePoint> lon_lats, uint32_t colour, int width) const;
  void FillArea(const View& view, std::span<const TDoublePoint> lon_lats, uint32_t colour) const;
  void Label(TPoint at, std::string_view text, uint32_t colour) const;

  // What the screen shows of a window, its frame included, with its top left corner at `at`.
  void CopyWindow(HWND window, TPoint at) const;

  // Decodes an image file onto the canvas, pixel for pixel.
  void Paste(TPoint at, std::string_view bytes) const;

  // The bytes of an image file with that extension: ".png", ".jpg", ".bmp" or ".gif".
  std::string Encode(const std::string& extension) const;
  // Makes missing folders.
  void Save(const std::string& file_name) const;

 private:
  const TPoint size_;
  HDC dc_;
  HBITMAP bitmap_;
  uint32_t* pixels_ = nullptr;
};

// Makes missing folders.
void WriteFile(const std::string& file_name, std::string_view bytes);

}  // namespace zav::host
