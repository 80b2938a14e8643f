#include "platform/lettering.h"

#include <windows.h>

#include <memory>

#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

// Text is drawn this many times too large and then shrunk, which smooths it whatever the user's font settings.
constexpr int kScale = 4;
constexpr int kFontHeight = 10;

using GdiObject = std::unique_ptr<void, decltype(&DeleteObject)>;

void Shrink(const uint32_t* pixels, TextMask& mask) {
  std::vector<int> sums(static_cast<size_t>(mask.width) * mask.height);
  for (int y = 0; y < mask.height * kScale; ++y) {
    for (int x = 0; x < mask.width * kScale; ++x) sums[y / kScale * mask.width + x / kScale] += *pixels++ >> 8 & 0xFF;
  }
  for (const int sum : sums) mask.coverage.push_back(static_cast<uint8_t>(sum / (kScale * kScale)));
}

class GdiLettering final : public Lettering {
 public:
  TextMask Render(const std::string& text) override {
    const std::wstring wide = ToWide(text);
    const int length = static_cast<int>(wide.size());
    const GdiObject font(CreateFontW(-kFontHeight * kScale, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS,
                                     0, NONANTIALIASED_QUALITY, FF_SWISS, L"Tahoma"),
                         DeleteObject);
    GdiObject bitmap(nullptr, DeleteObject);
    // Last, so that it lets go of the other two before they are deleted.
    const std::unique_ptr<HDC__, decltype(&DeleteDC)> dc(CreateCompatibleDC(nullptr), DeleteDC);
    SIZE size{};
    if (!dc || !SelectObject(dc.get(), font.get()) || !GetTextExtentPoint32W(dc.get(), wide.c_str(), length, &size)) {
      return {};
    }

    TextMask mask{(size.cx + kScale - 1) / kScale, (size.cy + kScale - 1) / kScale, {}};
    const BITMAPINFO info{
        {sizeof info.bmiHeader, mask.width * kScale, -mask.height * kScale, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    void* pixels = nullptr;
    bitmap.reset(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!bitmap) return {};
    SelectObject(dc.get(), bitmap.get());
    SetTextColor(dc.get(), RGB(255, 255, 255));
    SetBkMode(dc.get(), TRANSPARENT);
    TextOutW(dc.get(), 0, 0, wide.c_str(), length);
    GdiFlush();
    Shrink(static_cast<const uint32_t*>(pixels), mask);
    return mask;
  }
};

}  // namespace

Lettering& Lettering::System() {
  static GdiLettering lettering;
  return lettering;
}

}  // namespace zav::platform
