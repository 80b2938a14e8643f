/*
 * Paints on a 32-bit picture whose memory is shared by GDI and the program. The constructor
 * selects a DIB section into a memory device context, so GDI calls and direct access through
 * Pixels() reach the same bytes. GDI may hold calls back in a batch, which is why the drawing
 * members end with GdiFlush before anyone reads pixels. Geometry arrives as longitude and latitude
 * and is turned into pixels by the view. FreeImage decodes pictures for Paste and encodes them for
 * Encode, on which Save is built.
 */
#include "host/canvas.h"

// After windows.h.
#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/io/files.h"
#include "core/io/path.h"

namespace zav::host {
namespace {

using Image = std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)>;
using Memory = std::unique_ptr<FIMEMORY, decltype(&FreeImage_CloseMemory)>;

// The static local makes the initialisation run once, however often this is called. TRUE keeps
// FreeImage from loading external plug-ins.
void InitialiseFreeImage() { [[maybe_unused]] static const bool done = (FreeImage_Initialise(TRUE), true); }

// The comparison is exact, so ".jpeg" raises although ".jpg" is known.
FREE_IMAGE_FORMAT FormatOf(const std::string& extension) {
  constexpr std::pair<const char*, FREE_IMAGE_FORMAT> kFormats[] = {
      {".png", FIF_PNG}, {".jpg", FIF_JPEG}, {".bmp", FIF_BMP}, {".gif", FIF_GIF}};
  for (const auto& [name, format] : kFormats) {
    if (extension == name) return format;
  }
  throw Exception("Not a known picture format: " + extension);
}

// COLORREF keeps red in the lowest byte, so 0xE0102A becomes 0x2A10E0.
COLORREF ToColorRef(uint32_t colour) { return RGB(colour >> 16 & 255, colour >> 8 & 255, colour & 255); }

std::vector<POINT> ToScreen(const View& view, std::span<const TDoublePoint> lon_lats) {
  std::vector<POINT> points;
  for (const TDoublePoint lon_lat : lon_lats) {
    const TDoublePoint point = view.ToScreen(lon_lat);
    points.push_back({std::lround(point.X), std::lround(point.Y)});
  }
  return points;
}

// Selects an object for as long as it lives, and then deletes it.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  // Putting the previous object back returns the one selected here. It has to leave the context
  // first, since GDI does not delete a selected pen or brush.
  ~Selected() { DeleteObject(SelectObject(dc_, previous_)); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace

Canvas::Canvas(TPoint size, uint32_t colour) : size_(size), dc_(CreateCompatibleDC(nullptr)) {
  // The negative height makes the rows run top-down, so that row 0 is the top one.
  const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.X, -size.Y, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  bitmap_ = CreateDIBSection(dc_, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0);
  Assert(bitmap_, "Cannot make a picture of that size");
  SelectObject(dc_, bitmap_);
  Fill(colour);
}

Canvas::~Canvas() {
  // The context goes first, because a bitmap cannot be deleted while it is selected into one.
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

std::span<uint32_t> Canvas::Pixels() const { return {pixels_, static_cast<size_t>(size_.X) * size_.Y}; }

void Canvas::SetMapping(int map_mode, TPoint window, TPoint viewport, TPoint origin) const {
  // The mode comes before the extents, which count in these two modes alone, and MM_ISOTROPIC
  // needs the window extent before the viewport extent. With MM_ANISOTROPIC, window 100, viewport
  // 200 and origin 10, logical 50 lands on pixel 110.
  SetMapMode(dc_, map_mode);
  if (map_mode == MM_ISOTROPIC || map_mode == MM_ANISOTROPIC) {
    SetWindowExtEx(dc_, window.X, window.Y, nullptr);
    SetViewportExtEx(dc_, viewport.X, viewport.Y, nullptr);
  }
  SetWindowOrgEx(dc_, 0, 0, nullptr);
  SetViewportOrgEx(dc_, origin.X, origin.Y, nullptr);
}

void Canvas::Fill(uint32_t colour) const { std::ranges::fill(Pixels(), colour); }

void Canvas::DrawLine(const View& view, std::span<const TDoublePoint> lon_lats, uint32_t colour, int width) const {
  const Selected pen(dc_, CreatePen(PS_SOLID, width, ToColorRef(colour)));
  Polyline(dc_, ToScreen(view, lon_lats).data(), static_cast<int>(lon_lats.size()));
  GdiFlush();
}

void Canvas::FillArea(const View& view, std::span<const TDoublePoint> lon_lats, uint32_t colour) const {
  // Polygon outlines the area with the current pen, so a pen of the same colour keeps a black
  // border away.
  const Selected pen(dc_, CreatePen(PS_SOLID, 1, ToColorRef(colour)));
  const Selected brush(dc_, CreateSolidBrush(ToColorRef(colour)));
  Polygon(dc_, ToScreen(view, lon_lats).data(), static_cast<int>(lon_lats.size()));
  GdiFlush();
}

void Canvas::Label(TPoint at, std::string_view text, uint32_t colour) const {
  // DeleteObject does no harm to a stock object, so Selected can hold this font too.
  const Selected font(dc_, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, ToColorRef(colour));
  TextOutA(dc_, at.X, at.Y, text.data(), static_cast<int>(text.size()));
  GdiFlush();
}

void Canvas::Paste(TPoint at, std::string_view bytes) const {
  InitialiseFreeImage();
  // The stream reads the caller's bytes in place. The cast is needed because FreeImage takes a
  // mutable pointer.
  const Memory memory(FreeImage_OpenMemory(const_cast<BYTE*>(AsBytes(bytes).data()), bytes.size()),
                      FreeImage_CloseMemory);
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory.get());
  const Image image(FreeImage_LoadFromMemory(format, memory.get(), format == FIF_JPEG ? JPEG_ACCURATE : 0),
                    FreeImage_Unload);
  // An unrecognised format also ends here, as loading then yields null.
  Assert(image, "Cannot decode the picture");
  const DWORD height = FreeImage_GetHeight(image.get());
  SetDIBitsToDevice(dc_, at.X, at.Y, FreeImage_GetWidth(image.get()), height, 0, 0, 0, height,
                    FreeImage_GetBits(image.get()), FreeImage_GetInfo(image.get()), DIB_RGB_COLORS);
  GdiFlush();
}

std::string Canvas::Encode(const std::string& extension) const {
  InitialiseFreeImage();
  const FREE_IMAGE_FORMAT format = FormatOf(extension);
  // Rows are four bytes per pixel wide, and the last TRUE says that they run top-down.
  const Image source(
      FreeImage_ConvertFromRawBits(reinterpret_cast<BYTE*>(pixels_), size_.X, size_.Y, size_.X * 4, 32, 0, 0, 0, TRUE),
      FreeImage_Unload);
  // This drops the meaningless top byte. GIF needs a palette, hence the further reduction.
  Image image(FreeImage_ConvertTo24Bits(source.get()), FreeImage_Unload);
  if (format == FIF_GIF) image.reset(FreeImage_ColorQuantizeEx(image.get(), FIQ_LFPQUANT));

  const Memory memory(FreeImage_OpenMemory(), FreeImage_CloseMemory);
  Assert(FreeImage_SaveToMemory(format, image.get(), memory.get()), "Cannot encode the picture");
  BYTE* bytes = nullptr;
  DWORD count = 0;
  FreeImage_AcquireMemory(memory.get(), &bytes, &count);
  // The bytes belong to the memory stream, so they are copied before it closes.
  return std::string(AsText({bytes, count}));
}

void Canvas::CopyWindow(HWND window, TPoint at) const {
  // RDW_UPDATENOW has the window painted before this returns, so the copy does not catch stale
  // contents.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  HDC screen = GetWindowDC(window);
  const bool copied =
      BitBlt(dc_, at.X, at.Y, bounds.right - bounds.left, bounds.bottom - bounds.top, screen, 0, 0, SRCCOPY);
  ReleaseDC(window, screen);
  GdiFlush();
  // Checked last, so that the window's context is released even when the copy failed.
  Assert(copied, "Cannot copy the window");
}

void Canvas::Save(const std::string& file_name) const { WriteFile(file_name, Encode(ExtractFileExt(file_name))); }

void WriteFile(const std::string& file_name, std::string_view bytes) {
  ForceFileFolder(file_name);
  CreateFileForWrite(file_name)->Write(AsBytes(bytes));
}

}  // namespace zav::host
