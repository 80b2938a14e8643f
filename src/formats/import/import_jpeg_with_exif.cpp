/*
 * Turns one JPEG into a point on the map. A file is first loaded into memory and then takes the
 * same path as data that is already there. The metadata decides the outcome: without a position
 * nothing is imported, and otherwise the same record supplies the title, the HTML description and
 * the place of the point.
 */
#include "formats/import/import_jpeg_with_exif.h"

#include "core/date_time.h"
#include "core/io/files.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "formats/import/photo_metadata.h"
#include "platform/encoding.h"

namespace zav {
namespace {

constexpr char kEndOfLine[] = "<br>\r\n";

// A time of exactly 00:00:00 counts as no time, so only the day is shown.
std::string DateText(TDateTime date) {
  const DateTimeParts parts = DecodeDateTime(date);
  std::string day = platform::ShortDateText(parts.year, parts.month, parts.day);
  if (parts.hour == 0 && parts.minute == 0 && parts.second == 0) return day;
  return day + ' ' + platform::LongTimeText(parts.hour, parts.minute, parts.second);
}

std::string Describe(const PhotoMetadata& photo, const std::string& file_name,
                     const IValueToStringConverter& converter) {
  const std::string separator = platform::DecimalSeparator();
  std::string text;
  const auto add = [&](const char* label, const std::string& value) { text += label + value + kEndOfLine; };

  if (!photo.keywords.empty()) {
    std::string keywords;
    // Each keyword brings its own "; ", so the list also ends with one: "sea; boat; ".
    for (const std::string& keyword : photo.keywords) keywords += keyword.empty() ? "" : keyword + "; ";
    add("Tags: ", keywords);
  }
  // With four empty names this still holds 12 characters: three ", " and the six of kEndOfLine.
  // The limit of 20 below thus asks for more than 8 characters of names: "Peru" and "Lima" give 20
  // and are left out, "France" and "Paris" give 23 and are shown.
  const std::string location =
      Format("%s, %s, %s, %s%s", photo.country, photo.province, photo.city, photo.sub_location, kEndOfLine);
  if (platform::Utf8ToUtf16(location).size() > 20) add("Location: ", location);
  // The position is read unchecked, so the caller must have made sure that there is one.
  add("Coordinates: ", "[ " + converter.LonLatConvert(*photo.position) + " ]");
  if (photo.altitude) add("Elevation: ", ReplaceAll(DoubleToStrFixed(*photo.altitude, 2), ".", separator));
  const auto [major, minor, release] = photo.gps_version;
  // Bytes 2, 2, 0 show as "2.20" where the separator is a point. A major number of 0 means that
  // the tag was absent.
  if (major != 0) add("GPS Version:", Format("%d%s%d%d", major, separator, minor, release));
  if (!photo.make.empty()) add("Camera: ", photo.make + ' ' + photo.model);
  if (photo.taken) add("Date: ", DateText(*photo.taken));
  if (!photo.windows_keywords.empty()) add("Windows Tags: ", photo.windows_keywords);
  if (!photo.author.empty()) add("Author: ", photo.author);
  return text + "<img width=50% height=50% src=\"" + file_name + "\">";
}

}  // namespace

Ref<IInterface> TImportJpegWithExif::ProcessImportData(const ImportRequest& request, const std::string& name,
                                                       const Ref<IBinaryData>& data) const {
  // Nil data is read as no bytes, which yield no position and so a nil result.
  const PhotoMetadata photo = ReadPhotoMetadata(data ? data->Bytes() : ByteSpan());
  if (!photo.position) return nullptr;

  const std::string bare_name = ExtractFileName(name);
  std::string title = bare_name;
  if (photo.taken)
    title += ReplaceAll(FormatDateTime(" yyyy-mm-dd hh:nn:ss.zzz", *photo.taken), ":", platform::TimeSeparator());
  // The converter is fetched for each import, so a change of the settings applies to the next
  // photograph. The description gets the full name for its image link, while the title has only
  // the bare one.
  const auto item = factory_->BuildPoint(nullptr, title, Describe(photo, name, *value_formats_()), *photo.position);
  return request.target.ImportItems(TVectorDataItemList::CreateWithItem(item), request.config, true, bare_name);
}

Ref<IInterface> TImportJpegWithExif::ProcessImportFile(const ImportRequest& request,
                                                       const std::string& file_name) const {
  if (!FileExists(file_name)) return nullptr;
  return ProcessImportData(request, file_name, TBinaryDataByMemStream::CreateFromFile(file_name));
}

}  // namespace zav
