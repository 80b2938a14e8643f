/*
 * Supplies package icons, either decoded from a file in the package or drawn from a number.
 * Loading answers nil for a failure and does not raise, so a caller can fall back on the drawn
 * icon. Drawing uses a small table of dot glyphs, each dot enlarged to a square of pixels.
 */
#include "maps/package/zmp_icons.h"

#include <algorithm>

#include "core/io/path.h"
#include "core/text/format.h"

namespace zav {
namespace {

constexpr TColor32 kMagenta = Color32(255, 0, 255);
constexpr TColor32 kGrey = Color32(191, 191, 191);
constexpr TColor32 kBlack = Color32(0, 0, 0);

constexpr int kIconSide = 32;
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kDotSide = 2;

// A byte for each row of dots, the leftmost dot in the highest of its five bits.
constexpr uint8_t kDigitGlyphs[10][kGlyphHeight] = {
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x04, 0x0C, 0x14, 0x04, 0x04, 0x04, 0x1F},
    {0x0E, 0x11, 0x01, 0x06, 0x08, 0x10, 0x1F}, {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E},
    {0x11, 0x11, 0x11, 0x1F, 0x01, 0x01, 0x01}, {0x1F, 0x10, 0x10, 0x1E, 0x01, 0x01, 0x1E},
    {0x0E, 0x10, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x02, 0x04, 0x04, 0x04},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x01, 0x0E},
};

void DrawDigit(WritableBitmap& icon, char digit, TPoint corner) {
  for (int y = 0; y < kGlyphHeight * kDotSide; ++y) {
    const int dots = kDigitGlyphs[digit - '0'][y / kDotSide];
    for (int x = 0; x < kGlyphWidth * kDotSide; ++x) {
      // Shifts the bit of this column down to the lowest place. A row of 0x04 is 00100, so only
      // column 2 is drawn, at x 4 and 5.
      if (dots >> (kGlyphWidth - 1 - x / kDotSide) & 1) icon.WritableRow(corner.Y + y)[corner.X + x] = kBlack;
    }
  }
}

Ref<IBitmap32Static> ReplaceColorByTransparent(IBitmap32StaticFactory& bitmaps, const IBitmap32Static& source,
                                               TColor32 color) {
  // The source is read-only, so the result goes into a new bitmap, where replace_copy writes each
  // pixel.
  Ref<WritableBitmap> copy = bitmaps.BuildEmpty(source.GetSize());
  std::ranges::replace_copy(source.Pixels(), copy->WritablePixels().begin(), color, TColor32{0});
  return copy;
}

}  // namespace

Ref<IBitmap32Static> LoadZmpIcon(const ZmpServices& services, const IConfigDataProvider& package,
                                 const std::string& file_name) {
  const std::string extension = ExtractFileExt(file_name);
  const auto type = RefCast<IContentTypeInfoBitmap>(services.content_types->GetInfoByExt(extension));
  if (!type || !type->GetLoader()) return nullptr;
  Ref<IBitmap32Static> icon;
  // `icon` is assigned in the last step, so an error in reading or decoding leaves it nil.
  IgnoreErrors([&] {
    const Ref<IBinaryData> data = package.ReadBinary(file_name);
    if (!data || data->Size() == 0) return;
    const Ref<IBitmap32Static> decoded = type->GetLoader()->Load(*data);
    icon = SameText(extension, ".bmp") ? ReplaceColorByTransparent(*services.bitmaps, *decoded, kMagenta) : decoded;
  });
  return icon;
}

Ref<IBitmap32Static> CreateDefaultIcon(IBitmap32StaticFactory& bitmaps, int map_number) {
  // A minus sign would index outside the glyph table.
  Assert(map_number >= 0);
  constexpr int kAdvance = (kGlyphWidth + 1) * kDotSide;
  const std::string digits = Format("%d", map_number).substr(0, 2);
  // The gap after the last digit is not counted: one digit is 10 pixels wide, two are 22.
  const int width = static_cast<int>(digits.size()) * kAdvance - kDotSide;

  Ref<WritableBitmap> icon = bitmaps.BuildEmptyClear({kIconSide, kIconSide}, kGrey);
  // Centres the digits. For 123 the text is "12", the corner is (5,9), and the second digit starts
  // at x 17.
  TPoint corner{(kIconSide - width) / 2, (kIconSide - kGlyphHeight * kDotSide) / 2};
  for (const char digit : digits) {
    DrawDigit(*icon, digit, corner);
    corner.X += kAdvance;
  }
  return icon;
}

}  // namespace zav
