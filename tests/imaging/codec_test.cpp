
/*
 * Decodes small fixtures and compares them with the pixels kept beside each in a file ending in
 * .bgra. Other tests patch or cut the bytes of the same fixtures, to check that damaged files and
 * those claiming too many pixels end in an exception. The BMP helpers rebuild one picture behind
 * headers of many lengths. The savers are checked by loading what they wrote, by its size, or byte
 * for byte.
 */
#include <bit>

#include "archive/decoded_size.h"
#include "imaging/codecs/free_image_codec.h"
#include "imaging/codecs/jpeg_codec.h"
#include "pixels.h"
#include "support/expect.h"

namespace zav {
namespace {

using namespace std::string_literals;
using test::Codecs;
using test::Distance;
using test::ReadImage;

// Sends everything but .jpg to the PNG loader, GIF and BMP included, since that loader goes by the
// content of the data.
Ref<IBitmapTileLoader> LoaderFor(std::string_view name) {
  return name.ends_with(".jpg") ? Codecs()->CreateJpegLoader() : Codecs()->CreatePngLoader();
}

Ref<IBitmap32Static> Load(const std::string& name) { return LoaderFor(name)->Load(*ReadImage(name)); }

TEST(Loaders, AgreeWithOutsideDecoders) {
  for (const std::string name :
       {"baseline.jpg", "progressive.jpg", "grey.jpg", "rgb.png", "rgba.png", "palette.png", "transparent.png",
        "deep.png", "deep_alpha.png", "deep_grey.png", "grey_alpha.png", "colour_key.png", "interlaced.png",
        "transparent.gif", "interlaced.gif", "rgb.bmp", "rle.bmp"}) {
    SCOPED_TRACE(name);
    Ref<IBitmap32Static> bitmap;
    EXPECT_NO_THROW(bitmap = Load(name));
    // A failed load is already reported; going on lets the other fixtures be checked without
    // touching a null bitmap.
    if (!bitmap) continue;
    EXPECT_EQ(bitmap->GetSize().Y, 13);
    // Deeper samples must be narrowed to eight bits, where rounding may differ by one. The rest
    // must match exactly.
    EXPECT_LE(Distance(*bitmap, *ReadImage(name + ".bgra")), name.starts_with("deep") ? 1 : 0);
  }
}

TEST(Loaders, OnlyTheJpegLoaderInsistsOnItsFormat) {
  EXPECT_EQ(Distance(*Codecs()->CreatePngLoader()->Load(*ReadImage("baseline.jpg")), *ReadImage("baseline.jpg.bgra")),
            0);
  EXPECT_EQ(Distance(*Codecs()->CreateBmpLoader()->Load(*ReadImage("rgba.png")), *ReadImage("rgba.png.bgra")), 0);
  EXPECT_RAISES(Codecs()->CreateJpegLoader()->Load(*ReadImage("rgb.png")), ELibJpegException, "ERROR [");
}

TEST(Loaders, RefuseWhatIsNoImageOrIsCutShort) {
  for (const std::string_view bytes : {"", "<html>Not found</html>", "P6 1 1 255\nabc"}) {
    const auto data = TBinaryData::Create(bytes);
    EXPECT_RAISES(Codecs()->CreateJpegLoader()->Load(*data), ELibJpegException, "ERROR [");
    EXPECT_RAISES(Codecs()->CreateGifLoader()->Load(*data), EBitmapTileFreeImageLoader,
                  "FreeBitmap.LoadFromMemory FAIL!");
  }
  const auto cut = [](const char* name) {
    const auto whole = ReadImage(name);
    return TBinaryData::Create(whole->Bytes().first(whole->Size() - 40));
  };
  // libjpeg only warns when data ends early and makes up the rest of the picture, so the loader
  // itself has to turn this into a failure. Hence the other text in the message.
  for (const char* name : {"baseline.jpg", "progressive.jpg"}) {
    EXPECT_RAISES(LoaderFor(name)->Load(*cut(name)), ELibJpegException, "OUTPUT [");
  }
  for (const char* name : {"rgb.png", "interlaced.gif", "rgb.bmp", "rle.bmp", "baseline.jpg"}) {
    EXPECT_THROW(Codecs()->CreatePngLoader()->Load(*cut(name)), EBitmapTileFreeImageLoader) << name;
  }
}

TEST(Loaders, RefuseAHugeClaimedSize) {
  // Replaces the first occurrence of the size's bytes. A pattern that is not found makes replace
  // throw, so a changed fixture cannot pass unnoticed.
  const auto claim = [](const char* name, std::string_view size, std::string_view huge) {
    std::string bytes(ReadImage(name)->Text());
    return TBinaryData::Create(bytes.replace(bytes.find(size), size.size(), huge));
  };
  using std::operator""sv;
  // Height 13 and width 21, high byte first, become 60000 each (0xEA60). Patterns with zero bytes
  // need the sv suffix, as a plain literal would end at the first zero.
  const auto jpeg = claim("baseline.jpg", "\0\x0D\0\x15"sv, "\xEA\x60\xEA\x60");
  // Within what a bitmap may have, but a gigabyte of it.
  const auto big_jpeg = claim("baseline.jpg", "\0\x0D\0\x15"sv, "\x3E\x80\x3E\x80");
  for (const auto& data : {jpeg, big_jpeg}) {
    EXPECT_RAISES(Codecs()->CreateJpegLoader()->Load(*data), ELibJpegException, "claims more pixels");
  }
  // BMP and GIF store the low byte first. The zero that leads the GIF pattern makes it match the
  // picture's own descriptor and not the screen size, which comes straight after the signature.
  for (const auto& data : {jpeg, big_jpeg, claim("rgb.bmp", "\x15\0\0\0\x0D\0"sv, "\x60\xEA\0\0\x60\xEA"sv),
                           claim("rgb.png", "\0\x15\0\0\0\x0D"sv, "\xEA\x60\0\0\xEA\x60"sv),
                           claim("interlaced.gif", "\0\x15\0\x0D\0"sv, "\0\x60\xEA\x60\xEA"sv)}) {
    EXPECT_THROW(Codecs()->CreatePngLoader()->Load(*data), EBitmapTileFreeImageLoader);
  }
}

TEST(Loaders, RefuseMorePixelsThanTheDecodersCeilingHowEverFewTheBytes) {
  constexpr int kSide = 2048;  // Of a square at the ceiling.
  // 2048 x 2048 pixels of four bytes are 16 MiB. If the ceiling moves, the build stops here until
  // kSide follows.
  static_assert(kSide * kSide * sizeof(TColor32) == kMaxDecodedSize);
  const auto factory = MakeRef<TBitmap32StaticFactorySimple>();
  // A single colour keeps the files small, so the refusal must come from the pixel count and not
  // from the length of the data.
  const auto fits = factory->BuildEmptyClear({kSide, kSide}, 0xFF336699);
  const auto over = factory->BuildEmptyClear({kSide, kSide + 1}, 0xFF336699);
  const auto codecs = Codecs();
  const std::pair<Ref<IBitmapTileSaver>, Ref<IBitmapTileLoader>> formats[] = {
      {codecs->CreateJpegSaver(75), codecs->CreateJpegLoader()},
      {codecs->CreatePngSaver(2, 9), codecs->CreatePngLoader()},
      {codecs->CreateGifSaver(), codecs->CreateGifLoader()},
      {codecs->CreateBmpSaver(), codecs->CreateBmpLoader()}};
  for (const auto& [saver, loader] : formats) {
    const auto small = saver->Save(*fits);
    const auto large = saver->Save(*over);
    SCOPED_TRACE(testing::PrintToString(small->Bytes().first(4)));
    EXPECT_EQ(loader->Load(*small)->GetSize(), fits->GetSize());
    EXPECT_THROW(loader->Load(*large), Exception);
  }
}

TEST(Loaders, RefuseAGifWhoseCodesAreTooWideForTheDecoder) {
  using std::operator""sv;
  const std::string whole(ReadImage("interlaced.gif")->Text());
  // The picture's descriptor ends in its flags; then come its own palette, if the flags say so, and the width of the
  // first codes.
  const size_t flags = whole.find("\0\x0D\0\x40\x04"sv) + 3;
  for (const bool own_palette : {false, true}) {
    std::string bytes = whole;
    // 0xC0 keeps the interlace flag and adds the one for an own palette, here of two colours in
    // six bytes. This pushes the width of the codes from one byte after the flags to seven.
    if (own_palette) bytes.replace(flags, 1, "\xC0\0\0\0\xFF\xFF\xFF"sv);
    // GIF codes have at most 12 bits and the first ones are a bit wider than this number, so 12 is
    // already too much. -1 is stored as 255.
    for (const char bits : {12, 13, 31, 32, 127, -1}) {
      bytes[flags + (own_palette ? 7 : 1)] = bits;
      EXPECT_THROW(Codecs()->CreateGifLoader()->Load(*TBinaryData::Create(bytes)), EBitmapTileFreeImageLoader)
          << own_palette << ' ' << int{bits};
    }
  }
}

// Overwrites bytes that must already be there; it does not lengthen the string.
void PutLittleEndian(std::string& bytes, size_t offset, uint32_t value, int size = 4) {
  for (int i = 0; i < size; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

uint32_t LittleEndian32(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  // The cast to uint8_t keeps a byte of 0x80 or more from spreading its sign over the higher bits.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

// A BMP of a 40-byte info header given one of `size` bytes: zeros at its end, or cut there.
std::string WithInfoHeader(std::string bmp, uint32_t size) {
  const size_t end = 14 + 40 + (LittleEndian32(bmp, 30) == 3 ? 12 : 0);  // Masks of bit fields are in longer ones.
  // Signed, as the header may shrink. From 40 bytes to 16 it is -24, and 24 bytes go from offset
  // 30 on. With bit fields the masks count as header, so 56 bytes add just 4 to the 52 there.
  const auto grown = static_cast<int>(size) - static_cast<int>(end - 14);
  if (grown > 0) bmp.insert(end, grown, '\0');
  if (grown < 0) bmp.erase(14 + size, -grown);
  PutLittleEndian(bmp, 14, size);
  // Whatever follows the header, palette and pixels alike, has moved by this much, so the offset
  // of the pixels moves too.
  PutLittleEndian(bmp, 10, LittleEndian32(bmp, 10) + grown);
  return bmp;
}

// The pixels of a fixture as 32-bit words with each channel where its mask says, behind an info header of bit fields.
// Only a header of 56 bytes or more holds the alpha mask.
std::string BmpOfBitFields(const std::string& bgra_fixture, std::array<uint32_t, 4> masks, uint32_t header_size) {
  constexpr TPoint kSize{21, 13};
  // The file header of 14 bytes and the info header of 40. The depth is at offset 28 and the
  // compression at 30, where 3 means bit fields.
  std::string bmp(ReadImage("rgb.bmp")->Text().substr(0, 54));
  PutLittleEndian(bmp, 28, 32, 2);
  PutLittleEndian(bmp, 30, 3);
  for (int i = 0; i < 3; ++i) bmp.append(4, '\0'), PutLittleEndian(bmp, bmp.size() - 4, masks[i]);
  // 66: the 54 bytes above and three masks of four.
  PutLittleEndian(bmp, 10, bmp.size());
  const std::string bgra(ReadImage(bgra_fixture)->Text());
  // A BMP stores its bottom row first, while the fixture starts at the top. Words of 32 bits need
  // no padding at the end of a row.
  for (int y = kSize.Y - 1; y >= 0; --y) {
    for (int x = 0; x < kSize.X; ++x) {
      uint32_t word = 0;
      for (int channel = 0; channel < 4; ++channel) {
        // The masks come as red, green, blue, alpha but the fixture's bytes as blue, green, red,
        // alpha, so the index swaps the first and third.
        const auto value = static_cast<uint8_t>(bgra[(y * kSize.X + x) * 4 + std::array{2, 1, 0, 3}[channel]]);
        // The lowest set bit of the mask gives the shift: with 0xFF00 a value of 0x12 becomes
        // 0x1200. A mask of 0 leaves the channel out and must not reach the shift, which would be
        // by 32.
        word |= masks[channel] ? uint32_t{value} << std::countr_zero(masks[channel]) : 0;
      }
      bmp.append(4, '\0');
      PutLittleEndian(bmp, bmp.size() - 4, word);
    }
  }
  if (header_size == 40) return bmp;
  bmp = WithInfoHeader(bmp, header_size);
  // Offset 66 is room for the alpha mask only once the header has grown; before that the pixels
  // start there.
  PutLittleEndian(bmp, 14 + 52, masks[3]);
  return bmp;
}

TEST(Loaders, ReadBmpsOfEveryInfoHeaderThatTheDecoderKnows) {
  const std::string rgb(ReadImage("rgb.bmp")->Text());
  const std::string runs(ReadImage("rle.bmp")->Text());
  // As image editors write runs: an end-of-line code after every row, then the end of the picture.
  std::string runs_ending_rows = runs;
  runs_ending_rows.replace(runs.size() - 4, 4, "\0\0\0\1"s);
  const std::array<uint32_t, 4> odd_masks{0xFF, 0xFF000000, 0xFF00, 0};  // Red, green, blue, alpha.
  const struct {
    const char* what;
    std::string bmp;
    const char* pixels;
  } cases[] = {
      {"52 bytes", WithInfoHeader(rgb, 52), "rgb.bmp.bgra"},
      {"56 bytes", WithInfoHeader(rgb, 56), "rgb.bmp.bgra"},
      {"108 bytes", WithInfoHeader(rgb, 108), "rgb.bmp.bgra"},
      {"124 bytes", WithInfoHeader(rgb, 124), "rgb.bmp.bgra"},
      {"124 bytes of runs", WithInfoHeader(runs, 124), "rle.bmp.bgra"},
      {"OS/2's 64 bytes", WithInfoHeader(rgb, 64), "rgb.bmp.bgra"},
      {"OS/2's 16 bytes", WithInfoHeader(rgb, 16), "rgb.bmp.bgra"},
      {"runs ending each row", runs_ending_rows, "rle.bmp.bgra"},
      {"124 bytes of runs ending each row", WithInfoHeader(runs_ending_rows, 124), "rle.bmp.bgra"},
      {"bit fields in an odd order", BmpOfBitFields("rgb.bmp.bgra", odd_masks, 40), "rgb.bmp.bgra"},
      {"bit fields in the usual order", BmpOfBitFields("rgb.bmp.bgra", {0xFF0000, 0xFF00, 0xFF, 0}, 40),
       "rgb.bmp.bgra"},
      {"56 bytes of bit fields with alpha", BmpOfBitFields("rgba.png.bgra", {0xFF00, 0xFF0000, 0xFF000000, 0xFF}, 56),
       "rgba.png.bgra"},
      {"124 bytes of bit fields with alpha", BmpOfBitFields("rgba.png.bgra", {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 124),
       "rgba.png.bgra"},
  };
  for (const auto& [what, bmp, pixels] : cases) {
    SCOPED_TRACE(what);
    Ref<IBitmap32Static> bitmap;
    EXPECT_NO_THROW(bitmap = Codecs()->CreateBmpLoader()->Load(*TBinaryData::Create(bmp)));
    if (bitmap) {
      EXPECT_EQ(Distance(*bitmap, *ReadImage(pixels)), 0);
    }
  }
}

TEST(Loaders, RefuseBmpHeadersThatTheDecoderWouldMisread) {
  const std::string v5 = WithInfoHeader(std::string(ReadImage("rgb.bmp")->Text()), 124);
  std::string huffman = WithInfoHeader(std::string(ReadImage("rgb.bmp")->Text()), 64);
  PutLittleEndian(huffman, 30, 3);  // OS/2's number for it, which Windows gives bit fields.
  std::string pixels_in_header = v5;
  // The header of 124 bytes ends at offset 138, so pixels at 114 would begin inside it.
  PutLittleEndian(pixels_in_header, 10, 14 + 100);
  // The decoder's own checks hold for every header.
  std::string left_to_right = v5;
  PutLittleEndian(left_to_right, 18, -21);
  std::string two_planes = v5;
  PutLittleEndian(two_planes, 26, 2, 2);
  for (const auto& bmp : {huffman, pixels_in_header, left_to_right, two_planes}) {
    EXPECT_THROW(Codecs()->CreateBmpLoader()->Load(*TBinaryData::Create(bmp)), EBitmapTileFreeImageLoader);
  }
}

TEST(Savers, KeepWhatTheirFormatCanHold) {
  const auto codecs = Codecs();
  const auto again = [&](const Ref<IBitmapTileSaver>& saver) {
    // The PNG loader reads whatever format the saver wrote, so one path serves PNG and BMP.
    return codecs->CreatePngLoader()->Load(*saver->Save(*Load("rgba.png")));
  };
  EXPECT_EQ(Distance(*again(codecs->CreatePngSaver(2, 2)), *ReadImage("rgba.png.bgra")), 0);
  EXPECT_EQ(Distance(*again(codecs->CreateBmpSaver()), *ReadImage("rgba.png.bgra")), 0);
  // Without alpha the colours must stay as they are, neither blended nor darkened, and become
  // opaque; that is the picture in rgb.png.
  EXPECT_EQ(Distance(*again(codecs->CreatePngSaver(1, 9)), *ReadImage("rgb.png.bgra")), 0);
  // The fixture is cjpeg's, at its default quality.
  EXPECT_EQ(codecs->CreateJpegSaver(75)->Save(*Load("rgb.png"))->Text(), ReadImage("baseline.jpg")->Text());
}

TEST(Savers, EightBitsMakePureGreenTransparent) {
  // The savers look at the colour alone. Opaque green comes back with alpha 0, and the red that
  // was fully transparent comes back opaque.
  const TColor32 pixels[] = {0xFF00FF00, 0x00FF0000};
  const auto bitmap = MakeRef<TBitmap32StaticFactorySimple>()->Build({2, 1}, pixels);
  for (const auto& saver : {Codecs()->CreateGifSaver(), Codecs()->CreatePngSaver(0, 5)}) {
    EXPECT_THAT(Codecs()->CreateGifLoader()->Load(*saver->Save(*bitmap))->Pixels(),
                testing::ElementsAre(0x0000FF00, 0xFFFF0000));
  }
}

TEST(Savers, CompressByTheLowByteOfTheLevel) {
  const auto flat = MakeRef<TBitmap32StaticFactorySimple>()->BuildEmptyClear({64, 64}, 0x80102030);
  // 256 has a low byte of 0, and 10 is past the highest level, 9. All three store the pixels as
  // they are, so the file is larger than its 16384 bytes of pixels. Below, 258 counts as 2.
  for (const int level : {0, 10, 256}) EXPECT_GT(Codecs()->CreatePngSaver(2, level)->Save(*flat)->Size(), 64 * 64 * 4);
  for (const int level : {1, 9, 258}) EXPECT_LT(Codecs()->CreatePngSaver(2, level)->Save(*flat)->Size(), 1000);
}

TEST(Savers, JpegOutgrowsItsBufferAndReportsTheLibrarysLimit) {
  const auto factory = MakeRef<TBitmap32StaticFactorySimple>();
  const auto saver = Codecs()->CreateJpegSaver(100);
  const auto data = saver->Save(*factory->BuildEmptyClear({1024, 768}, 0xFF808080));
  // More than two buffers of 4096 bytes, so the output has to be joined from pieces. The last
  // pixel then shows that nothing was lost on the way.
  EXPECT_GT(data->Size(), 2 * 4096);
  EXPECT_EQ(Codecs()->CreateJpegLoader()->Load(*data)->Pixels().back(), 0xFF808080);
  // A bitmap may be 65535 wide, but libjpeg stops at 65500, and its own error must reach the
  // caller.
  EXPECT_RAISES(saver->Save(*factory->BuildEmptyClear({65535, 1}, 0)), ELibJpegException, "ERROR [");
}

}  // namespace
}  // namespace zav
