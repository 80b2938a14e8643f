#include "config/ini/value_text.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/date_time.h"
#include "core/text/number_text.h"
#include "core/text/text.h"

namespace zav::value_text {
namespace {

constexpr double kQuietNan = std::bit_cast<double>(0xFFF8000000000000);

// Empty unless every field is a number of one to four digits.
std::vector<int> Numbers(const std::vector<std::string_view>& fields) {
  std::vector<int> numbers;
  for (const std::string_view field : fields) {
    if (field.empty() || field.size() > 4 || !std::ranges::all_of(field, IsDigitChar)) return {};
    numbers.push_back(StrToInt(field));
  }
  return numbers;
}

int FullYear(int two_digits) {
  const int earliest = DecodeDateTime(platform::LocalNow()).year - 50;
  const int year = earliest / 100 * 100 + two_digits;
  return year < earliest ? year + 100 : year;
}

}  // namespace

std::optional<double> ParseFloat(std::string_view text) {
  if (text == "NAN") return kQuietNan;
  std::string with_point(text);
  if (const size_t comma = with_point.find(','); comma != std::string::npos) with_point[comma] = '.';
  return TryStrToDoubleDot(with_point);
}

std::optional<TDateTime> ParseDate(std::string_view text) {
  const std::vector<std::string_view> fields = Split(Trim(text), '.');
  const std::vector<int> numbers = Numbers(fields);
  if (numbers.size() != 3) return std::nullopt;
  return TryEncodeDate(fields[2].size() <= 2 ? FullYear(numbers[2]) : numbers[2], numbers[1], numbers[0]);
}

std::optional<TDateTime> ParseTime(std::string_view text) {
  const std::vector<int> numbers = Numbers(Split(Trim(text), ':'));
  if (numbers.size() != 2 && numbers.size() != 3) return std::nullopt;
  return TryEncodeTime(numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0);
}

std::optional<TDateTime> ParseDateTime(std::string_view text) {
  text = Trim(text);
  const size_t blank = text.find(' ');
  const auto date = ParseDate(text.substr(0, blank));
  if (!date || blank == std::string_view::npos) return date;
  const auto time = ParseTime(text.substr(blank));
  if (!time) return std::nullopt;
  DateTimeParts parts = DecodeDateTime(*date);
  const DateTimeParts clock = DecodeDateTime(*time);
  parts.hour = clock.hour;
  parts.minute = clock.minute;
  parts.second = clock.second;
  return TryEncodeDateTime(parts);
}

Ref<IBinaryData> ParseBinary(std::string_view text) {
  std::vector<uint8_t> bytes;
  for (; text.size() >= 2; text.remove_prefix(2)) {
    const int high = HexDigitValue(text[0]);
    const int low = HexDigitValue(text[1]);
    if (high < 0 || low < 0) break;
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return TBinaryDataByMemStream::CreateWithOwnedStream(std::move(bytes));
}

std::string DateText(TDateTime value) { return FormatDateTime("dd.mm.yyyy", value); }

std::string TimeText(TDateTime value) { return FormatDateTime("hh:nn:ss", value); }

std::string DateTimeText(TDateTime value) {
  const bool midnight = FormatDateTime("hhnnsszzz", value) == "000000000";
  return midnight ? DateText(value) : DateText(value) + " " + TimeText(value);
}

std::string BinaryText(ByteSpan bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += IntToHex(byte, 2);
  return text;
}

}  // namespace zav::value_text
