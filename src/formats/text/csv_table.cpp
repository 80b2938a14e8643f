#include "formats/text/csv_table.h"

#include <algorithm>

#include "core/text/text.h"
#include "core/text/text_encoding.h"
#include "platform/encoding.h"

namespace zav {
namespace {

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

CsvTable::CsvTable(std::string_view bytes) {
  // UTF-16 is told by the zeros of its ASCII, with or without a mark. 8-bit text is kept for the fields to convert.
  std::string storage;
  const DecodedText decoded =
      DecodeText(bytes, {.utf16 = TextRules::Utf16Guess::kZeroBytes, .convert_8_bit = false}, storage);
  text_ = decoded.text;
  // A mark outweighs a damaged character further on.
  is_utf8_ = decoded.encoding != TextEncoding::kAnsi || platform::IsValidUtf8(text_);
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
