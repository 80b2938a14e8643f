/*
 * Puts hand-made chunks into one fixture, rgb.png, and checks what PngForDecoder passes on: the
 * bytes, their number, seeking, and the files it refuses. PngWith builds a file and ForDecoder
 * reads it back through the walk in small pieces, so most expectations are plain strings of bytes.
 * The last test turns to pixels: what the loader draws must equal what FreeImage draws from the
 * whole file, so a chunk may be left out only where that changes nothing.
 */
#include "imaging/codecs/png_chunks.h"

#include <FreeImage.h>
#include <zlib.h>

#include "imaging/codecs/free_image_codec.h"
#include "pixels.h"
#include "support/expect.h"
#include "support/png_chunk.h"

namespace zav {
namespace {

using namespace std::string_literals;
using test::BigEndian32;
using test::Codecs;
using test::Distance;
using test::PngChunk;
using test::ReadImage;

// compressBound gives the worst case to allocate. compress then lowers `size` to the bytes
// written, and the cut keeps the unused zeros out of the chunk.
std::string Zipped(std::string_view text) {
  std::string zipped(compressBound(text.size()), '\0');
  uLongf size = zipped.size();
  Assert(compress(reinterpret_cast<Bytef*>(zipped.data()), &size, AsBytes(text).data(), text.size()) == Z_OK);
  return zipped.substr(0, size);
}

const std::string& Plain() {
  static const std::string plain(ReadImage("rgb.png")->Text());
  return plain;
}

// The signature takes 8 bytes and the header chunk 25: 4 of length, 4 of type, 13 of data, 4 of
// checksum. The 12 below is the closing chunk, which has no data. Both offsets hold for the
// untouched fixture only.
constexpr size_t kAfterHeader = 8 + 25;
size_t AfterPixels() { return Plain().size() - 12; }

// rgb.png with `before` after its header and `after` after its pixels.
std::string PngWith(std::string_view before, std::string_view after = "") {
  // The later insertion comes first: the other way round, `before` would shift the closing chunk
  // and AfterPixels would point too early.
  return std::string(Plain()).insert(AfterPixels(), after).insert(kAfterHeader, before);
}

// What the decoder reads, in pieces of `piece` bytes.
std::string ForDecoder(std::string_view png, size_t piece = 7) {
  std::optional<PngForDecoder> walk = PngForDecoder::Of(AsBytes(png));
  Assert(walk.has_value(), "The walk refused the file");
  // The spare `piece` bytes leave room for the last call, which is offered a full piece at the end
  // and must return 0.
  std::string read(walk->Size() + piece, '\0');
  size_t done = 0;
  while (const size_t got = walk->Read({reinterpret_cast<uint8_t*>(read.data()) + done, piece})) done += got;
  Assert(done == walk->Size() && walk->Position() == done, "The walk read another size than it gave");
  return read.substr(0, done);
}

const std::string kGamma = PngChunk("gAMA", BigEndian32(100000));  // Linear, far from the screen's.

TEST(PngForDecoder, LeavesOutTheChunksThatChangeNoPixelDrawn) {
  const std::string zipped = Zipped(std::string(1 << 16, 'a'));
  // The s suffix keeps the zero bytes inside these literals; a plain C string would end after ICC.
  const std::string profile = "ICC\0\0"s + Zipped(std::string(300, '\1'));
  const std::string chromaticities(32, '\0');
  // A gamma decides about the colour spaces: cHRM, sRGB and iCCP are left out without one and kept
  // beside one, even if it follows the pixels, so the walk must know of it before it passes an
  // earlier profile. The overlong chunks exceed their limits by one byte: 5 for gAMA's 4, 257 for
  // tRNS's 256, 769 for PLTE's 768, 33 for cHRM's 32, 2 for sRGB's 1.
  const struct {
    const char* what;
    std::string before, after;
    std::optional<std::string> read;  // What the decoder reads, when not the file itself.
  } cases[] = {
      {"texts",
       PngChunk("tEXt", "Title\0A tile"s) + PngChunk("zTXt", "Comment\0\0"s + zipped) +
           PngChunk("iTXt", "Note\0\0\0\0\0plain"s),
       "", Plain()},
      {"a text after the pixels", "", PngChunk("tEXt", "Title\0A tile"s), Plain()},
      {"a suggested palette", PngChunk("sPLT", "Map\0\x08"s + std::string(6 * 40, '\7')), "", Plain()},
      {"camera data before and after the pixels", PngChunk("eXIf", "MM\0*"s + std::string(400, '\0')),
       PngChunk("eXIf", "II*\0"s), Plain()},
      {"size, time, background and significant bits",
       PngChunk("pHYs", std::string(9, '\1')) + PngChunk("tIME", std::string(7, '\1')) +
           PngChunk("bKGD", std::string(6, '\1')) + PngChunk("sBIT", "\5\6\5"s),
       "", Plain()},
      {"an unknown ancillary chunk, and an empty one", PngChunk("juNK", std::string(100, 'j')) + PngChunk("prIv", ""),
       "", Plain()},
      {"colour spaces without a gamma",
       PngChunk("cHRM", chromaticities) + PngChunk("sRGB", "\0"s) + PngChunk("iCCP", profile), "", Plain()},
      {"a gamma", kGamma, "", std::nullopt},
      {"a gamma after the pixels", "", kGamma, std::nullopt},
      {"a colour key", PngChunk("tRNS", "\0\x10\0\x20\0\x30"s), "", std::nullopt},
      {"a palette of a truecolour image", PngChunk("PLTE", "\1\2\3\4\5\6"s), "", std::nullopt},
      {"a gamma, a colour key and a palette longer than the decoder takes",
       PngChunk("gAMA", BigEndian32(100000) + "\0"s) + PngChunk("tRNS", std::string(257, '\0')) +
           PngChunk("PLTE", std::string(769, '\1')),
       "", Plain()},
      {"colour spaces longer than the decoder takes, beside a gamma",
       PngChunk("cHRM", chromaticities + "\0"s) + PngChunk("sRGB", "\0\0"s), kGamma, PngWith("", kGamma)},
      {"a chromaticity beside a gamma", PngChunk("cHRM", chromaticities) + kGamma, "", std::nullopt},
      {"a standard colour space beside a gamma", kGamma + PngChunk("sRGB", "\0"s), "", std::nullopt},
      {"a profile beside a later gamma", PngChunk("iCCP", profile), kGamma, std::nullopt},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.what);
    const std::string png = PngWith(one.before, one.after);
    EXPECT_EQ(ForDecoder(png), one.read.value_or(png));
  }
  // The header stays first, whatever its type, and all from the end on stays too.
  const std::string text = PngChunk("tEXt", "Title\0A tile"s);
  // Offset 8 is right behind the signature, so the text takes the header's place as the first
  // chunk.
  const std::string first = std::string(Plain()).insert(8, text);
  EXPECT_EQ(ForDecoder(first), first);
  EXPECT_EQ(ForDecoder(Plain() + text + "\1\2\3"), Plain() + text + "\1\2\3");
}

TEST(PngForDecoder, ReadsAndSeeksAcrossTheChunksLeftOut) {
  std::string texts;
  for (int i = 0; i < 5; ++i) texts += PngChunk("tEXt", "Note\0"s + std::string(i, 'n')) + PngChunk("juNK", "");
  const std::string png = PngWith(texts + kGamma + texts, texts);
  const std::string expected = PngWith(kGamma);
  for (const size_t piece : {size_t{1}, size_t{5}, size_t{13}, size_t{4096}}) {
    EXPECT_EQ(ForDecoder(png, piece), expected) << piece;
  }
  PngForDecoder walk = PngForDecoder::Of(AsBytes(png)).value();
  ASSERT_EQ(walk.Size(), expected.size());
  std::string read(40, '\0');
  const auto read_at = [&](size_t position) {
    walk.Seek(position);
    EXPECT_EQ(walk.Position(), position);
    return std::string(read.data(), walk.Read({reinterpret_cast<uint8_t*>(read.data()), read.size()}));
  };
  // The positions go back and forth, so a seek must not lean on the one before. The read at 30
  // takes 3 bytes of the header up to 33, the gamma's 16 up to 49, and 21 of what follows, with
  // left-out chunks on both sides of the gamma.
  for (const size_t position : {size_t{40}, size_t{0}, size_t{30}, expected.size() - 20, size_t{31}, size_t{8}}) {
    EXPECT_EQ(read_at(position), expected.substr(position, read.size())) << position;
  }
  // Past the end, Seek keeps the position it was given and Read returns nothing.
  EXPECT_EQ(read_at(expected.size() + 100), "");
  EXPECT_EQ(read_at(expected.size() - 1), expected.substr(expected.size() - 1));
}

TEST(PngForDecoder, RefusesAChunkThatTheDecoderRefuses) {
  // A capital first letter marks a chunk as critical, so the unknown JUNK and IHDr cannot be
  // skipped; the other two types hold a byte that is no letter. They are refused even in the
  // header's place, where a tEXt is let through.
  for (const std::string_view type : {"JUNK", "IHDr", "t3XT", "tEX\xF4"}) {
    for (const bool first : {false, true}) {
      const std::string png = std::string(Plain()).insert(first ? 8 : AfterPixels(), PngChunk(type, "j"));
      EXPECT_FALSE(PngForDecoder::Of(AsBytes(png))) << type << ' ' << first;
      EXPECT_THROW(Codecs()->CreatePngLoader()->Load(*TBinaryData::Create(png)), EBitmapTileFreeImageLoader);
    }
  }
}

TEST(PngForDecoder, RefusesAChunkLongerThanTheFile) {
  for (const std::string_view type : {"tEXt", "gAMA", "IDAT", "juNK"}) {
    std::string png = PngWith(kGamma);
    png.replace(kAfterHeader + 4, 4, type);
    // The file's own size is too long as well, since the chunk's data begins 41 bytes in. The
    // largest value would wrap a 32-bit sum: 4294967295 and the 12 bytes around the data make 11.
    for (const uint32_t length : {uint32_t{400} << 20, uint32_t(png.size()), ~uint32_t{0}}) {
      png.replace(kAfterHeader, 4, BigEndian32(length));
      EXPECT_FALSE(PngForDecoder::Of(AsBytes(png))) << type << ' ' << length;
      EXPECT_THROW(Codecs()->CreatePngLoader()->Load(*TBinaryData::Create(png)), EBitmapTileFreeImageLoader);
    }
  }
  // A last chunk that is cut short, and a few bytes after the last whole one, are the decoder's to find.
  for (const size_t cut : {size_t{3}, size_t{12}}) {
    EXPECT_EQ(ForDecoder(Plain().substr(0, Plain().size() - cut)), Plain().substr(0, Plain().size() - cut)) << cut;
    EXPECT_THROW(Codecs()->CreatePngLoader()->Load(*TBinaryData::Create(Plain().substr(0, Plain().size() - cut - 13))),
                 EBitmapTileFreeImageLoader);
  }
  // Nothing, part of the signature, the signature alone, and one byte less than a first chunk's
  // length and type need.
  for (const size_t size : {0, 5, 8, 15}) EXPECT_EQ(ForDecoder(Plain().substr(0, size)), Plain().substr(0, size));
}

// The pixels that the decoder gives for the whole file, with every chunk, as the loader hands them on.
Ref<IBinaryData> ByTheDecoderAlone(const std::string& png) {
  const auto loader = Codecs()->CreatePngLoader();  // Starts the library.
  FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(AsBytes(png).data()), png.size());
  FIBITMAP* image = FreeImage_LoadFromMemory(FIF_PNG, memory, 0);
  // The stream reads the caller's bytes in place and is done with once the image is decoded.
  // Closing it ahead of the check frees it for a refused file too.
  FreeImage_CloseMemory(memory);
  Assert(image, "The decoder refused the file");
  FIBITMAP* converted = FreeImage_ConvertTo32Bits(image);
  FreeImage_Unload(image);
  std::string bgra;
  // FreeImage counts scan lines from the bottom, so going down from the last one yields the rows
  // from the top.
  for (int y = static_cast<int>(FreeImage_GetHeight(converted)) - 1; y >= 0; --y) {
    bgra.append(reinterpret_cast<const char*>(FreeImage_GetScanLine(converted, y)), FreeImage_GetWidth(converted) * 4);
  }
  FreeImage_Unload(converted);
  return TBinaryData::Create(bgra);
}

TEST(Loaders, DrawAPngAsItsDecoderDoesWithAllItsChunks) {
  const std::string void_colour_space = PngChunk("cHRM", std::string(32, '\0'));
  // The first pixel's colour, made transparent.
  const auto pixels = ReadImage("rgb.png.bgra");
  // A truecolour key holds red, green and blue in 16 bits each, high byte first, while the
  // fixture's bytes go blue, green, red, alpha: a pixel of 10, 20, 30 gives 0 30 0 20 0 10.
  const std::string key = "\0"s + pixels->Text()[2] + "\0"s + pixels->Text()[1] + "\0"s + pixels->Text()[0];
  std::string wrong_sum = PngChunk("tEXt", "Title\0A tile"s);
  wrong_sum.back() ^= 1;
  const struct {
    const char* what;
    std::string png;
    bool changed;  // From the pixels without those chunks.
  } cases[] = {
      {"a gamma", PngWith(kGamma), true},
      {"a gamma after the pixels", PngWith("", kGamma), false},
      {"a gamma that the standard colour space overrides", PngWith(kGamma + PngChunk("sRGB", "\0"s)), false},
      {"a gamma in an invalid colour space", PngWith(void_colour_space + kGamma), false},
      {"a colour key", PngWith(PngChunk("tRNS", key)), true},
      {"a palette of a truecolour image", PngWith(PngChunk("PLTE", "\1\2\3\4\5\6"s)), false},
      {"a gamma, a colour key and a palette longer than the decoder takes",
       PngWith(PngChunk("gAMA", BigEndian32(100000) + "\0"s) + PngChunk("tRNS", std::string(257, '\0')) +
               PngChunk("PLTE", std::string(769, '\1'))),
       false},
      {"a gamma beside colour spaces longer than the decoder takes",
       PngWith(PngChunk("cHRM", std::string(33, '\0')) + PngChunk("sRGB", "\0\0"s) + kGamma), true},
      {"texts and camera data", PngWith(PngChunk("tEXt", "Title\0A tile"s), PngChunk("eXIf", "MM\0*"s)), false},
      {"a left-out chunk with a wrong checksum", PngWith(wrong_sum), false},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.what);
    const auto reference = ByTheDecoderAlone(one.png);
    EXPECT_EQ(Distance(*Codecs()->CreatePngLoader()->Load(*TBinaryData::Create(one.png)), *reference), 0);
    // Both sides come from FreeImage without the loader. This proves that a case's chunks do
    // change pixels, or do not, so the agreement above is not an empty one.
    EXPECT_EQ(ByTheDecoderAlone(Plain())->Text() != reference->Text(), one.changed);
  }
  // A wrong checksum of the pixels fails the tile as before.
  std::string damaged = PngWith(PngChunk("tEXt", "Title\0A tile"s));
  // The closing chunk fills the last 12 bytes, so this is the final checksum byte of the chunk
  // ahead of it.
  damaged[damaged.size() - 13] ^= 1;
  EXPECT_THROW(Codecs()->CreatePngLoader()->Load(*TBinaryData::Create(damaged)), EBitmapTileFreeImageLoader);
}

}  // namespace
}  // namespace zav
