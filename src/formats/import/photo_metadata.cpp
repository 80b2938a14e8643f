/*
 * Collects the metadata of a JPEG in two independent passes over its segments, one for EXIF and
 * one for IPTC, which fill different fields of one record. The parsing works on views into the
 * caller's bytes: each Take returns the front of a view and moves the view past it, so the order
 * of the calls is the order of the fields in the file. Since Take stops at the end of the data,
 * truncated input gives short or empty values and the loops run out. libexif decodes the EXIF
 * directories, and the IPTC records are decoded here.
 */
#include "formats/import/photo_metadata.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <memory>

#include "core/date_time.h"
#include "core/io/binary_data.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "core/text/text_encoding.h"

namespace zav {
namespace {

using namespace std::string_view_literals;

// Both cut off no more than there is.
std::string_view Take(std::string_view& bytes, size_t count) {
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(taken.size());
  return taken;
}

// The bytes 01 2C give 300. If fewer than `count` are left, the value is made of those, and it is
// 0 when none are.
size_t TakeBigEndian(std::string_view& bytes, size_t count) {
  size_t value = 0;
  for (const unsigned char byte : Take(bytes, count)) value = value << 8 | byte;
  return value;
}

// The first segment before the image data that has this marker and starts with `signature`.
std::string_view FindSegment(std::string_view jpeg, size_t wanted_marker, std::string_view signature) {
  constexpr size_t kStartOfScan = 0xDA;
  // The start marker has no length field, so it is taken before the loop over the segments.
  if (Take(jpeg, 2) != "\xFF\xD8") return {};
  while (jpeg.starts_with('\xFF')) {
    // A marker may be preceded by several FF fill bytes. If nothing else follows, npos takes all
    // the rest, and the zero length read next ends the loop.
    Take(jpeg, jpeg.find_first_not_of('\xFF'));
    const size_t marker = TakeBigEndian(jpeg, 1);
    const size_t length = TakeBigEndian(jpeg, 2);
    // The length includes its own two bytes, so 16 means 14 bytes of content. A value below 2
    // would wrap around in the subtraction below.
    if (marker == kStartOfScan || length < 2) break;
    const std::string_view segment = Take(jpeg, length - 2);
    // The marker alone is not enough, because different kinds of data share one: APP1 holds XMP as
    // well as EXIF.
    if (marker == wanted_marker && segment.starts_with(signature)) return segment;
  }
  return {};
}

// Cameras and editors write these fields as UTF-8 or in the system code page, and rarely say which.
std::string ToText(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  return Utf8OrAnsiToUtf8(bytes);
}

class ExifTags {
 public:
  explicit ExifTags(std::string_view segment) : data_(exif_data_new(), exif_data_unref) {
    if (!data_) throw std::bad_alloc();
    // Otherwise the library makes up the tags that the standard demands.
    exif_data_unset_option(data_.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // The segment is passed with its "Exif" signature, which the library expects at the front. The
    // cast loses nothing, since a two-byte length allows at most 65533 bytes of content.
    exif_data_load_data(data_.get(), AsBytes(segment).data(), static_cast<unsigned>(segment.size()));
  }

  // The view points into memory that data_ owns, so it must not outlive this object. An absent tag
  // gives an empty view.
  std::string_view Bytes(ExifIfd directory, int tag) const {
    const ExifEntry* entry = Find(directory, tag);
    return entry ? AsText({entry->data, entry->size}) : ""sv;
  }

  std::string Text(ExifIfd directory, int tag) const { return ToText(Bytes(directory, tag)); }

  // The Windows XP tags hold UTF-16 little endian whatever the byte order of the rest. The cut at
  // the NUL has to follow the decoding, because in UTF-16 each ASCII character already contains a
  // zero byte.
  std::string WideText(int tag) const {
    std::string text = DecodeUtf16(Bytes(EXIF_IFD_0, tag), TextEncoding::kUtf16LittleEndian);
    return text.substr(0, text.find('\0'));
  }

  std::optional<double> GpsRational(int tag, size_t index) const {
    constexpr size_t kSize = 8;
    const ExifEntry* entry = Find(EXIF_IFD_GPS, tag);
    // A rational takes 8 bytes, two 32-bit numbers, so index 2, the seconds of an angle, needs an
    // entry of at least 24 bytes.
    if (!entry || entry->format != EXIF_FORMAT_RATIONAL || entry->size < (index + 1) * kSize) return std::nullopt;
    const ExifRational value = exif_get_rational(entry->data + index * kSize, exif_data_get_byte_order(data_.get()));
    if (value.denominator == 0) return std::nullopt;
    return static_cast<double>(value.numerator) / value.denominator;
  }

 private:
  // The directory has to be given because tag numbers are unique only within one: the GPS numbers
  // 1 and 2 also occur in the interoperability directory.
  const ExifEntry* Find(ExifIfd directory, int tag) const {
    const ExifEntry* entry = exif_content_get_entry(data_->ifd[directory], static_cast<ExifTag>(tag));
    return entry && entry->data ? entry : nullptr;
  }

  const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data_;
};

// Degrees are required, while missing minutes or seconds count as 0. 52, 30 and 36 give 52 + 0.5 +
// 0.01 = 52.51, or -52.51 when the reference starts with `negative`.
std::optional<double> ReadAngle(const ExifTags& tags, int tag, int reference_tag, std::string_view negative) {
  const auto degrees = tags.GpsRational(tag, 0);
  if (!degrees) return std::nullopt;
  const double angle =
      *degrees + tags.GpsRational(tag, 1).value_or(0) / 60 + tags.GpsRational(tag, 2).value_or(0) / 3600;
  return StartsText(tags.Bytes(EXIF_IFD_GPS, reference_tag), negative) ? -angle : angle;
}

// `text` is "yyyy:mm:dd hh:nn:ss"; `fraction` holds the digits after the seconds' point.
std::optional<TDateTime> ParseDate(std::string_view text, std::string_view fraction) {
  if (text.size() < 19) return std::nullopt;
  // An unreadable part becomes -1, not 0, since 0 is a valid hour, minute or second.
  const auto number = [&](size_t at, size_t length) { return TryStrToInt(text.substr(at, length)).value_or(-1); };
  // The digits are a decimal fraction, so they are padded on the right: "5" becomes "500",
  // "123456" is cut to "123", and nothing gives 0.
  const int milliseconds = TryStrToInt(std::string(Trim(fraction)).append("000").substr(0, 3)).value_or(0);
  return TryEncodeDateTime({number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2),
                            std::max(milliseconds, 0)});
}

void ReadExif(const ExifTags& tags, PhotoMetadata& photo) {
  const auto latitude = ReadAngle(tags, EXIF_TAG_GPS_LATITUDE, EXIF_TAG_GPS_LATITUDE_REF, "S");
  const auto longitude = ReadAngle(tags, EXIF_TAG_GPS_LONGITUDE, EXIF_TAG_GPS_LONGITUDE_REF, "W");
  // One coordinate without the other is dropped. The point takes longitude first, as X.
  if (latitude && longitude) photo.position = {*longitude, *latitude};
  photo.altitude = tags.GpsRational(EXIF_TAG_GPS_ALTITUDE, 0);
  // The reference is a byte with the value 1, not the digit "1", and it means below sea level.
  if (photo.altitude && tags.Bytes(EXIF_IFD_GPS, EXIF_TAG_GPS_ALTITUDE_REF).starts_with('\1')) *photo.altitude *= -1;
  // The tag has four bytes and the array three, so the cut keeps the copy in bounds. A shorter tag
  // leaves zeros.
  std::ranges::copy(tags.Bytes(EXIF_IFD_GPS, EXIF_TAG_GPS_VERSION_ID).substr(0, 3), photo.gps_version.begin());

  photo.make = tags.Text(EXIF_IFD_0, EXIF_TAG_MAKE);
  photo.model = tags.Text(EXIF_IFD_0, EXIF_TAG_MODEL);
  photo.taken = ParseDate(tags.Text(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL),
                          tags.Text(EXIF_IFD_EXIF, EXIF_TAG_SUB_SEC_TIME_ORIGINAL));
  // The original date is when the picture was taken; the general one may be a later change of the
  // file, so it only steps in. Each is paired with its own fraction tag.
  if (!photo.taken) {
    photo.taken = ParseDate(tags.Text(EXIF_IFD_0, EXIF_TAG_DATE_TIME), tags.Text(EXIF_IFD_EXIF, EXIF_TAG_SUB_SEC_TIME));
  }
  photo.windows_keywords = tags.WideText(EXIF_TAG_XP_KEYWORDS);
  photo.author = tags.WideText(EXIF_TAG_XP_AUTHOR);
  if (photo.author.empty()) photo.author = tags.Text(EXIF_IFD_0, EXIF_TAG_ARTIST);
}

// The IPTC block among the image resources of an APP13 segment. Each resource is a signature, an ID, a counted name
// and counted data, the last two padded to an even length.
std::string_view FindIptcBlock(std::string_view resources) {
  constexpr size_t kIptcId = 0x0404;
  while (Take(resources, 4) == "8BIM") {
    const size_t id = TakeBigEndian(resources, 2);
    // The count byte and the name together have an even length, so the rest after the count is
    // odd: a count of 0 skips 1 byte, 3 skips 3 and 4 skips 5.
    Take(resources, TakeBigEndian(resources, 1) | 1);
    // Take holds `resources` by reference, so it starts after the four length bytes that its
    // argument has just consumed.
    const std::string_view data = Take(resources, TakeBigEndian(resources, 4));
    if (id == kIptcId) return data;
    Take(resources, data.size() % 2);
  }
  return {};
}

void ReadIptc(std::string_view block, PhotoMetadata& photo) {
  constexpr size_t kLongLength = 0x8000;
  constexpr size_t kApplicationRecord = 2;
  while (Take(block, 1) == "\x1C") {
    const size_t record = TakeBigEndian(block, 1);
    const size_t dataset = TakeBigEndian(block, 1);
    size_t length = TakeBigEndian(block, 2);
    // With the top bit set, the other bits tell how many bytes hold the real length: 0x8004 means
    // that it is in the next four.
    if (length >= kLongLength) length = TakeBigEndian(block, length - kLongLength);
    const std::string_view value = Take(block, length);
    // The value is already consumed here, so skipping a record leaves the view at the next one.
    // Dataset numbers have other meanings in other records.
    if (record != kApplicationRecord) continue;
    // Keywords come as one dataset each and add up, whereas a repeated place name replaces the one
    // before.
    if (dataset == 25) photo.keywords.push_back(ToText(value));
    if (dataset == 90) photo.city = ToText(value);
    if (dataset == 92) photo.sub_location = ToText(value);
    if (dataset == 95) photo.province = ToText(value);
    if (dataset == 101) photo.country = ToText(value);
  }
}

}  // namespace

PhotoMetadata ReadPhotoMetadata(ByteSpan jpeg) {
  // The literal needs the sv suffix: its size then includes the final NUL, which belongs to the
  // signature.
  constexpr std::string_view kResourcesSignature = "Photoshop 3.0\0"sv;
  PhotoMetadata photo;
  if (const auto exif = FindSegment(AsText(jpeg), 0xE1, "Exif\0\0"sv); !exif.empty()) ReadExif(ExifTags(exif), photo);
  std::string_view resources = FindSegment(AsText(jpeg), 0xED, kResourcesSignature);
  // Without such a segment the view is empty, and this step and the next find nothing to do.
  Take(resources, kResourcesSignature.size());
  ReadIptc(FindIptcBlock(resources), photo);
  return photo;
}

}  // namespace zav
