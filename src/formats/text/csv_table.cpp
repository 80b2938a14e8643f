#include "formats/text/csv_table.h"

#include <algorithm>

#include "core/text/text.h"
#include "core/text/text_encoding.h"
#include "platform/encoding.h"

namespace zav {
namespace {

// The header of a table is mostly ASCII, so in UTF-16 one byte of most pairs is zero, and always the same one. The
// zeros with which some loggers pad their fields fall on both alike.
std::string_view GuessUtf16Mark(std::string_view bytes) {
  constexpr size_t kSampleBytes = 256;
  const size_t pairs = std::min(bytes.size(), kSampleBytes) / 2;
  size_t zeros[2] = {0, 0};
  for (size_t i = 0; i < pairs * 2; ++i) zeros[i % 2] += bytes[i] == '\0' ? 1 : 0;
  if (std::max(zeros[0], zeros[1]) * 4 <= pairs) return {};
  if (zeros[1] > zeros[0] * 4) return "\xFF\xFE";
  return zeros[0] > zeros[1] * 4 ? "\xFE\xFF" : "";
}

std::string DecodeIfUnicode(std::string_view bytes) {
  if (DetectTextEncoding(bytes) != TextEncoding::kAnsi) return DecodeText(bytes);
  const std::string_view mark = GuessUtf16Mark(bytes);
  std::string text = std::string(mark).append(bytes);
  return mark.empty() ? text : DecodeText(text);
}

// A file that pads with zeros does so from its first rows, so the search gives up after a few lines without one.
void BlankZeros(std::string& text) {
  int line_breaks_left = 8;
  for (char& c : text) {
    if (c == '\0') {
      c = ' ';
      line_breaks_left = 255;
    } else if ((c == '\r' || c == '\n') && --line_breaks_left == 0) {
      return;
    }
  }
}

// `line` starts with the opening quote.
void TakeQuoted(std::string_view& line, std::string& field) {
  for (bool first = true; line.starts_with('"'); first = false) {
    if (!first) field += '"';
    const size_t end = std::min(line.find('"', 1), line.size());
    field += line.substr(1, end - 1);
    line.remove_prefix(std::min(end + 1, line.size()));
  }
}

void SplitFields(std::string_view line, char delimiter, std::vector<std::string>& fields) {
  fields.clear();
  for (;;) {
    std::string& field = fields.emplace_back();
    TakeQuoted(line, field);
    const size_t end = line.find(delimiter);
    field += line.substr(0, end);
    if (end == std::string_view::npos) return;
    line.remove_prefix(end + 1);
  }
}

}  // namespace

CsvTable::CsvTable(std::string_view bytes) : text_(DecodeIfUnicode(bytes)), is_utf8_(platform::IsValidUtf8(text_)) {
  // A mark outweighs a damaged character further on.
  is_utf8_ = is_utf8_ || DetectTextEncoding(bytes) != TextEncoding::kAnsi;
  BlankZeros(text_);
  rest_ = text_;
  const std::string header = AsciiUpperCase(ToUtf8(TakeLine(rest_)));
  for (const char delimiter : {';', '\t'}) {
    if (header.find(delimiter) != std::string::npos) delimiter_ = delimiter;
  }
  SplitFields(header, delimiter_, header_);
}

CsvTable::Column CsvTable::Find(std::initializer_list<std::string_view> names) const {
  for (const std::string_view name : names) {
    const auto found = std::ranges::find(header_, name);
    if (found != header_.end()) return found - header_.begin();
  }
  return std::nullopt;
}

void CsvTable::NextRow() { SplitFields(TakeLine(rest_), delimiter_, row_); }

std::string_view CsvTable::RawField(Column column) const {
  return column && *column < row_.size() ? Trim(row_[*column]) : std::string_view();
}

std::string CsvTable::ToUtf8(std::string_view field) const {
  return is_utf8_ || field.empty() ? std::string(field) : platform::AnsiToUtf8(field);
}

std::string AsciiUpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace zav
