/*
 * Converts keys, tiles, version lists and the file's meta value to and from the bytes kept in the
 * database. RecordWriter and RecordReader handle the layout that the records share: a four-byte
 * magic, a four-byte field, then numbers and zero-terminated UTF-16 texts. The field holds a
 * checksum or, in a compressed list, the unpacked length. Serialize and Parse of a type have to
 * agree on the order and width of the fields. Damage found while parsing a record raises
 * EBerkeleyDBBadValue, while a key of the wrong size gives nothing.
 */
#include "storage/berkeley/berkeley_records.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "archive/decoded_size.h"
#include "core/text/format.h"
#include "platform/encoding.h"

namespace zav {
namespace {

// Numbers are copied between memory and records as they are, so the machine's byte order is the
// stored one.
static_assert(std::endian::native == std::endian::little);

constexpr std::string_view kTileMagic = "TLD\3";
constexpr std::string_view kMetaMagic = "MID\1";
constexpr std::string_view kListMagic = "MVI\1";
constexpr std::string_view kCompressedMagic = "ZVAL";
constexpr size_t kHeaderSize = 8;  // The magic and the checksum.

// The record's checksum, as if its own field were zero.
uint32_t ChecksumOf(std::string_view record) {
  // The record must have its eight header bytes. The checksum starts with the magic and four zeros
  // and runs on over the rest, so the record need not be copied to blank its field.
  uint8_t header[kHeaderSize] = {};
  std::memcpy(header, record.data(), 4);
  const ByteSpan body = AsBytes(record.substr(kHeaderSize));
  return static_cast<uint32_t>(crc32_z(BerkeleyChecksum(header), body.data(), body.size()));
}

class RecordWriter {
 public:
  explicit RecordWriter(std::string_view magic) : bytes_(magic) { Number(uint32_t{0}); }

  // Writes as many bytes as the argument's type has, so that type is part of the format, which is
  // why callers cast counts and constants.
  template <class T>
  void Number(T value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Text(std::string_view text) {
    // Cut at the first zero, which would end the text early for the reader and shift the fields
    // after it. The text "ab" takes six bytes.
    for (const char16_t unit : platform::Utf8ToUtf16(text.substr(0, text.find('\0')))) Number(unit);
    Number(u'\0');
  }
  void Bytes(std::string_view bytes) { bytes_ += bytes; }

  // Puts `value` into the field after the magic.
  std::string Finish(uint32_t value) {
    std::memcpy(&bytes_[4], &value, sizeof value);
    return std::move(bytes_);
  }
  std::string FinishWithChecksum() { return Finish(ChecksumOf(bytes_)); }

 private:
  std::string bytes_;
};

// Never reads past the record's end.
class RecordReader {
 public:
  RecordReader(std::string_view record, const char* kind) : record_(record), rest_(record), kind_(kind) {}

  [[noreturn]] void Fail(const std::string& why) const {
    throw EBerkeleyDBBadValue(Format("Read %s error - %s", kind_, why));
  }

  void CheckHeader(std::string_view magic) {
    const auto stored_magic = Number<uint32_t>();
    if (!record_.starts_with(magic)) Fail(Format("bad magic: 0x%.8x", stored_magic));
    const auto checksum = Number<uint32_t>();
    if (checksum != ChecksumOf(record_)) Fail(Format("bad checksumm: 0x%.8x", checksum));
  }

  std::string_view Bytes(int64_t count) {
    // The count is signed and wide, so a negative length from a damaged record arrives as such and
    // is refused instead of becoming a huge one.
    if (count < 0 || count > std::ssize(rest_)) Fail("record is too short");
    const std::string_view bytes = rest_.substr(0, static_cast<size_t>(count));
    rest_.remove_prefix(bytes.size());
    return bytes;
  }

  template <class T>
  T Number() {
    T value;
    std::memcpy(&value, Bytes(sizeof value).data(), sizeof value);
    return value;
  }

  std::string Text() {
    std::u16string units;
    while (const auto unit = Number<char16_t>()) units += unit;
    return platform::Utf16ToUtf8(units);
  }

 private:
  const std::string_view record_;
  std::string_view rest_;
  const char* const kind_;
};

class TBinaryDataByBerkeleyDBValue final : public IBinaryData {
 public:
  // The body is a part of the record's bytes, so the record is held for as long as this object
  // lives.
  TBinaryDataByBerkeleyDBValue(Ref<IBinaryData> record, std::string_view body) : record_(std::move(record)) {
    SetBytes(AsBytes(body));
  }

 private:
  const Ref<IBinaryData> record_;
};

// The stored length is only a hint: a damaged one must not decide how much memory is taken.
std::string Inflate(RecordReader container, std::string_view stream) {
  container.Bytes(kCompressedMagic.size());
  // A hint of 100000 is cut to 65536; if the list really is that long, the first try gives
  // Z_BUF_ERROR and the next has 131072 bytes, if kMaxDecodedSize allows it. A negative hint
  // starts at 256.
  for (size_t size = std::clamp(container.Number<int32_t>(), 256, 1 << 16); size <= kMaxDecodedSize; size *= 2) {
    std::string list(size, '\0');
    uLongf length = size;
    const int result =
        uncompress(reinterpret_cast<Bytef*>(list.data()), &length, AsBytes(stream).data(), stream.size());
    if (result == Z_OK) return list.erase(length);
    // Its own few KiB refused say nothing of the bytes, which the next read may unpack.
    if (result == Z_MEM_ERROR) throw std::bad_alloc();
    if (result != Z_BUF_ERROR) container.Fail("bad compressed data");
  }
  container.Fail(TooLargeReason(kMaxDecodedSize));
}

}  // namespace

// No bytes give 0, which is also what SaveTile enters for a tile without data.
uint32_t BerkeleyChecksum(ByteSpan bytes) { return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size())); }

std::optional<TBerkeleyDBKey> TBerkeleyDBKey::Parse(std::string_view bytes) {
  if (bytes.size() != 8 && bytes.size() != 10) return std::nullopt;
  const ByteSpan key = AsBytes(bytes);
  uint32_t x = 0;
  uint32_t y = 0;
  for (int bit = 0; bit < 32; ++bit) {
    const unsigned pair = key[7 - bit / 4] >> (bit % 4 * 2);
    x |= (pair & 1) << bit;
    y |= (pair >> 1 & 1) << bit;
  }
  TBerkeleyDBKey result{{static_cast<int32_t>(x), static_cast<int32_t>(y)}};
  if (key.size() == 10) result.version_id = static_cast<uint16_t>(key[8] << 8 | key[9]);
  return result;
}

std::string TBerkeleyDBKey::Serialize() const {
  // A nibble with its bits moved to the even places.
  const auto spread = [](unsigned n) { return (n & 1) | (n & 2) << 1 | (n & 4) << 2 | (n & 8) << 3; };
  std::string key;
  for (int shift = 28; shift >= 0; shift -= 4) {
    // X takes the even bits and Y the odd ones, highest nibbles first. X = 5 and Y = 3 make the
    // last byte 0x11 | 0x0A = 0x1B, in which Parse finds the pairs 3, 2, 1, 0 from the lowest up.
    key += static_cast<char>(spread(point.X >> shift) | spread(point.Y >> shift) << 1);
  }
  if (version_id) key += {static_cast<char>(*version_id >> 8), static_cast<char>(*version_id)};
  return key;
}

TBerkeleyDBValue TBerkeleyDBValue::Parse(const Ref<IBinaryData>& record) {
  RecordReader reader(record->Text(), "value");
  reader.CheckHeader(kTileMagic);
  // Braces evaluate their items from left to right, which the reader depends on, as each call
  // moves it on by one field.
  TBerkeleyDBValue value{{reader.Number<int32_t>(), reader.Number<double>(), reader.Text(), reader.Text()}, nullptr};
  const std::string_view body = reader.Bytes(value.facts.size);
  if (!body.empty()) value.data = MakeRef<TBinaryDataByBerkeleyDBValue>(record, body);
  return value;
}

std::optional<BerkeleyTileFacts> TBerkeleyDBValue::ParseFacts(const Ref<IBinaryData>& prefix, size_t record_size) {
  if (prefix->Text().size() >= record_size) return Parse(prefix).facts;
  constexpr size_t kTextsStart = kHeaderSize + sizeof(int32_t) + sizeof(double);
  const std::string_view bytes = prefix->Text();
  size_t texts_end = kTextsStart;
  // Looks for both terminators first, because a prefix that ends too soon is no damage and must
  // not raise. With the texts "1" and "ab" the terminators are at 22 and 28, and `texts_end`
  // becomes 30.
  for (int texts = 0; texts < 2; texts_end += 2) {
    if (texts_end + 2 > bytes.size()) return std::nullopt;
    if (bytes[texts_end] == 0 && bytes[texts_end + 1] == 0) ++texts;
  }
  RecordReader reader(bytes, "value");
  if (!bytes.starts_with(kTileMagic)) reader.Fail(Format("bad magic: 0x%.8x", reader.Number<uint32_t>()));
  reader.Number<uint64_t>();  // The magic and the checksum.
  BerkeleyTileFacts facts{reader.Number<int32_t>(), reader.Number<double>(), reader.Text(), reader.Text()};
  // The checksum covers the whole record and cannot be tested on a prefix, so the size is at least
  // held against the room after the texts: 970 bytes in a record of 1000 whose texts end at 30.
  if (facts.size < 0 || static_cast<size_t>(facts.size) > record_size - texts_end) reader.Fail("record is too short");
  return facts;
}

std::string TBerkeleyDBValue::Serialize() const {
  RecordWriter writer(kTileMagic);
  writer.Number(data ? data->Size() : 0);
  writer.Number(facts.date);
  writer.Text(facts.version);
  writer.Text(facts.content_type);
  if (data) writer.Bytes(data->Text());
  return writer.FinishWithChecksum();
}

std::optional<TBerkeleyDBMetaValue> TBerkeleyDBMetaValue::Parse(std::string_view record) {
  // A record of another length than 12 bytes or with another magic is no meta value and gives
  // nothing; one that looks right but has a wrong checksum raises.
  if (record.size() != kHeaderSize + sizeof epsg || !record.starts_with(kMetaMagic)) return std::nullopt;
  RecordReader reader(record.substr(kMetaMagic.size()), "meta-value");
  const uint32_t checksum = ChecksumOf(record);
  if (reader.Number<uint32_t>() != checksum) reader.Fail(Format("bad checksumm: 0x%.8x", checksum));
  return TBerkeleyDBMetaValue{reader.Number<int32_t>()};
}

std::string TBerkeleyDBMetaValue::Serialize() const {
  RecordWriter writer(kMetaMagic);
  writer.Number(epsg);
  return writer.FinishWithChecksum();
}

TBerkeleyDBVersionedMetaValue TBerkeleyDBVersionedMetaValue::Parse(std::string_view record) {
  constexpr char kKind[] = "versioned meta-value";
  std::string inflated;
  if (record.size() > kHeaderSize && record.starts_with(kCompressedMagic)) {
    // `inflated` owns the unpacked bytes that `record` views from here on, so it has to outlive
    // the reader. A list stored without compression skips this step.
    record = inflated = Inflate({record, kKind}, record.substr(kHeaderSize));
  }
  RecordReader reader(record, kKind);
  reader.CheckHeader(kListMagic);

  TBerkeleyDBVersionedMetaValue list;
  for (int left = reader.Number<uint16_t>(); left > 0; --left) {
    auto& item = list.items.emplace_back();
    item.version_id = reader.Number<uint16_t>();
    reader.Number<uint16_t>();  // Reserved.
    item.facts.size = reader.Number<int32_t>();
    item.facts.date = reader.Number<double>();
    item.tile_crc = reader.Number<uint32_t>();
    item.facts.version = reader.Text();
    item.facts.content_type = reader.Text();
    if (item.facts.size < 0) reader.Fail("bad tile size");
  }
  return list;
}

std::string TBerkeleyDBVersionedMetaValue::Serialize() const {
  RecordWriter writer(kListMagic);
  writer.Number(static_cast<uint16_t>(items.size()));
  for (const auto& item : items) {
    writer.Number(item.version_id);
    writer.Number(uint16_t{0});
    writer.Number(item.facts.size);
    writer.Number(item.facts.date);
    writer.Number(item.tile_crc);
    writer.Text(item.facts.version);
    writer.Text(item.facts.content_type);
  }
  const std::string list = writer.FinishWithChecksum();

  // The bound is the most that compress can need, so running out of room is ruled out and a
  // failure is taken for lack of memory.
  uLongf length = compressBound(list.size());
  std::vector<uint8_t> stream(length);
  if (compress(stream.data(), &length, AsBytes(list).data(), list.size()) != Z_OK) throw std::bad_alloc();
  RecordWriter container(kCompressedMagic);
  container.Bytes(AsText({stream.data(), length}));
  // The field gets the unpacked length, with which Inflate sizes its first buffer; the checksum is
  // inside the compressed list.
  return container.Finish(static_cast<uint32_t>(list.size()));
}

}  // namespace zav
