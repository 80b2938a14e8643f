/*
 * Packs and unpacks tile data as zlib, gzip and 7z, and checks what callers get when that fails.
 * DecompressToBinaryData answers damaged or oversized data by returning the very object it was
 * given, where GZipDecompressBinaryData raises; CompressTileData answers with null. The 7z coders
 * come from a holder that the fixture installs for the whole process and some tests replace. That
 * holder drops its library when time notifications find it idle, which is tested alone and under
 * two working threads.
 */
#include "archive/compression.h"

#include "archive/archive_factory.h"
#include "archive/decoded_size.h"
#include "platform/thread.h"
#include "support/expect.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace zav::test {
namespace {

// Installs a 7z holder for each test and takes it out again, so that none is left for the next
// one. `time_` is declared before `holder_`, whose initializer uses it. `lines_` is 1000 times 5
// bytes, the 5000 that the size test expects of the packed fixture.
class Compression : public testing::Test {
 protected:
  Compression() {
    Set7zHolder(holder_);
    for (int line = 0; line < 1000; ++line) lines_ += "tile\n";
  }
  ~Compression() override { Set7zHolder(nullptr); }

  const Ref<TNotifierTime> time_ = MakeRef<TNotifierTime>();
  const Ref<I7zHolder> holder_ = MakeRef<T7zHolder>(time_);
  std::string lines_;
};

TEST_F(Compression, DecodesOtherToolsWhateverTheHintAndHandsDamagedDataBack) {
  for (const char* form : {"zlib", "gz", "7z"}) {
    SCOPED_TRACE(form);
    const auto packed = ReadData(std::string("archive/data/lines.") + form);
    // The hint is just a guess at the unpacked size: absent, negative, too small, exact or huge,
    // it must not change the result.
    for (const int32_t hint : {0, -5, 1, 5000, INT32_MAX}) {
      EXPECT_EQ(DecompressToBinaryData(packed, hint)->Text(), lines_);
    }
    std::string flipped(packed->Text());
    // In gzip the sixth byte from the end lies in the checksum, as the last eight are CRC and
    // size. In 7z byte 40 is past the 32-byte signature header.
    flipped[form[0] == '7' ? 40 : flipped.size() - 6] ^= 1;
    for (const auto& bad :
         {TBinaryData::Create(flipped), TBinaryData::Create(packed->Bytes().first(packed->Size() - 1))}) {
      // Compares references, so the same object has to come back and not a copy.
      EXPECT_EQ(DecompressToBinaryData(bad), bad);
      EXPECT_THROW(GZipDecompressBinaryData(bad), EDecompressionError);
    }
  }
  // No input gives an empty object, not null.
  EXPECT_EQ(DecompressToBinaryData(ByteSpan())->Size(), 0);
}

TEST_F(Compression, EachModeHasItsHeaderAndIsUsedOnlyWhenSmaller) {
  // Indexed by mode - 1. The seven zero bytes are added as a std::string because a literal would
  // end at the first of them.
  const std::string headers[] = {"\x78\xDA", std::string("\x1F\x8B\x08") + std::string(7, '\0'), "7z"};
  for (uint8_t mode = 1; mode <= 3; ++mode) {
    const auto packed = CompressTileData(AsBytes(lines_), mode);
    ASSERT_TRUE(packed);
    EXPECT_TRUE(packed->Text().starts_with(headers[mode - 1]));
    EXPECT_EQ(DecompressToBinaryData(packed)->Text(), lines_);
    // Five bytes do not get smaller in any of the three forms, so the answer is null and the
    // caller keeps what it has.
    EXPECT_FALSE(CompressTileData(AsBytes("short"), mode));
    EXPECT_FALSE(CompressTileData(ByteSpan(), mode));
  }
  EXPECT_FALSE(CompressTileData(AsBytes(lines_), 0));
}

TEST_F(Compression, DataThatUnpacksPastTheCeilingIsHandedBack) {
  for (uint8_t mode = 1; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    const auto fits = CompressTileData(AsBytes(std::string(kMaxDecodedSize, '\0')), mode);
    const auto over = CompressTileData(AsBytes(std::string(kMaxDecodedSize + 1, '\0')), mode);
    ASSERT_TRUE(fits && over);
    EXPECT_EQ(DecompressToBinaryData(fits)->Size(), kMaxDecodedSize);
    // A hint of INT32_MAX does not lift the limit.
    for (const int32_t hint : {0, INT32_MAX}) EXPECT_EQ(DecompressToBinaryData(over, hint), over);
    if (mode == kCompressGzip) {
      EXPECT_RAISES(GZipDecompressBinaryData(over), EDecompressionError, "too large, more than 16 MiB unpacked");
    }
  }
}

// A store that unpacks what it reads wraps what would be unpacked though it was stored as it is.
TEST_F(Compression, GzipPackingGivesLookAlikesBackUnchanged) {
  for (const bool has_7z : {true, false}) {
    // A library that cannot be loaded. The 7z look-alike has to be wrapped even then.
    if (!has_7z) Set7zHolder(MakeRef<T7zHolder>(nullptr, "missing.dll"));
    for (const char* form : {"zlib", "gz", "7z"}) {
      SCOPED_TRACE(testing::Message() << form << (has_7z ? "" : " without the library"));
      const auto look_alike = ReadData(std::string("archive/data/lines.") + form);
      const auto stored = PackReversibly(look_alike);
      EXPECT_NE(stored, look_alike);
      // Unpacking takes off one layer, so the look-alike comes back still packed.
      EXPECT_EQ(DecompressToBinaryData(stored)->Text(), look_alike->Text());
    }
  }
  const auto plain = TBinaryData::Create("\x89PNG not packed");
  EXPECT_EQ(PackReversibly(plain), plain);
  const auto packed = PackReversibly(TBinaryData::Create(lines_));
  EXPECT_TRUE(packed->Text().starts_with("\x1F\x8B\x08"));
  EXPECT_EQ(DecompressToBinaryData(packed)->Text(), lines_);
}

TEST_F(Compression, OnlyAGzipFileTellsItsSize) {
  const TempFolder folder;
  EXPECT_EQ(GetDecompressedFileSize(DataPath("archive/data/lines.gz")), 5000);
  EXPECT_RAISES(GetDecompressedFileSize(DataPath("archive/data/lines.zlib")), EGetDecompressedSizeError,
                "not implemented yet");
  // An empty file has no size to read; the message names the file.
  EXPECT_RAISES(GetDecompressedFileSize(folder.Write("void", "")), EGetDecompressedSizeError, "void");
}

TEST_F(Compression, A7zArchiveOfNoItemsGivesNil) {
  std::vector<uint8_t> empty;
  MakeRef<TArchiveReadWriteFactory>()->Create7zWriterByStream(empty)->Finish();
  const auto decompressor = holder_->GetDecompressor();
  ASSERT_TRUE(decompressor);
  // An archive without items gives null, which differs from an item of no bytes.
  EXPECT_FALSE(decompressor->Decompress(empty, 0));
}

TEST_F(Compression, TheLibraryGoesAtTheSecondIdleCheck) {
  const auto first = holder_->GetCompressor();
  ASSERT_TRUE(first);
  time_->Notify(0);
  // One reference is `first`, the other the holder's. The first check after a use keeps the
  // library, and the one at 30001 lets it go, leaving 1.
  EXPECT_EQ(first->GetRefCount(), 2);
  time_->Notify(30001);
  EXPECT_EQ(first->GetRefCount(), 1);
  // A coder still held goes on working after the holder has dropped it, and the holder can load
  // the library again.
  EXPECT_TRUE(first->Compress(AsBytes(lines_)));
  EXPECT_TRUE(holder_->GetCompressor());
}

TEST_F(Compression, WithoutTheLibraryTilesStayAsTheyAre) {
  Set7zHolder(MakeRef<T7zHolder>(nullptr, "missing.dll"));
  const auto packed = ReadData("archive/data/lines.7z");
  EXPECT_FALSE(CompressTileData(AsBytes(lines_), kCompress7z));
  EXPECT_EQ(DecompressToBinaryData(packed), packed);
}

TEST_F(Compression, ThreadsShareThe7zCodersWhileTheyAreUnloaded) {
  const auto work = [this] {
    for (int round = 0; round < 10; ++round) {
      EXPECT_EQ(DecompressToBinaryData(CompressTileData(AsBytes(lines_), kCompress7z))->Text(), lines_);
    }
  };
  const platform::Thread one(work);
  const platform::Thread two(work);
  // The steps of 30001 make each check late enough to unload, so the threads keep losing and
  // reloading the coders in mid-work. The last value, 999 * 30001, still fits 32 bits.
  for (uint32_t check = 0; check < 1000; ++check) time_->Notify(check * 30001);
}

}  // namespace
}  // namespace zav::test
