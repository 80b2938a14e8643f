// Reads delimited text row by row.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav {

// The first line names the columns, and its delimiter (a tab, else ";", else ",") is that of all rows. Double quotes
// enclose a field within its line. The bytes may be UTF-16, UTF-8 or in the system code page; texts come out in UTF-8.
class CsvTable {
 public:
  // Nothing stands for a column that the table lacks.
  using Column = std::optional<size_t>;

  explicit CsvTable(std::string_view bytes);
  CsvTable(const CsvTable&) = delete;
  CsvTable& operator=(const CsvTable&) = delete;

  // With their ASCII letters in upper case, and not trimmed.
  const std::vector<std::string>& Header() const { return header_; }
  // The column of the first of these names that the header holds.
  Column Find(std::initializer_list<std::string_view> names) const;

  bool HasMoreRows() const { return !rest_.empty(); }
  void NextRow();
  // How many fields of the row have a column.
  size_t FieldCount() const { return std::min(row_.size(), header_.size()); }
  // Trimmed; empty when the table or the row lacks the column.
  std::string Field(Column column) const { return ToUtf8(RawField(column)); }
  // The same, but 8-bit text stays as it is.
  std::string_view RawField(Column column) const;

 private:
  std::string ToUtf8(std::string_view field) const;

  std::string text_;
  bool is_utf8_;
  std::string_view rest_;
  char delimiter_ = ',';
  std::vector<std::string> header_;
  std::vector<std::string> row_;
};

std::string AsciiUpperCase(std::string text);

}  // namespace zav
