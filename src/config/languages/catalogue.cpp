#include "config/languages/catalogue.h"

#include <cstring>
#include <optional>

#include "core/text/number_text.h"
#include "core/text/text.h"
#include "platform/encoding.h"

namespace zav {
namespace {

constexpr uint32_t kMagic = 0x950412DE;
constexpr size_t kHeaderSize = 20;
constexpr uint64_t kTableRowSize = 8;

// Of a message with plural forms, the singular.
std::string_view FirstForm(std::string_view text) { return text.substr(0, text.find('\0')); }

int CodePageOf(std::string_view header) {
  constexpr std::string_view kKey = "charset=";
  const size_t at = header.find(kKey);
  if (at == std::string_view::npos) return 0;
  header.remove_prefix(at + kKey.size());
  const std::string_view charset = Trim(TakeLine(header));
  for (const std::string_view prefix : {"cp", "windows-"}) {
    if (StartsText(charset, prefix)) return TryStrToInt(charset.substr(prefix.size())).value_or(0);
  }
  return 0;
}

}  // namespace

Catalogue::Catalogue(Ref<IBinaryData> file) : file_(std::move(file)) {
  if (!ReadMessages()) messages_.clear();
  // The empty text stands for the catalogue's own header.
  if (const auto header = messages_.extract("")) code_page_ = CodePageOf(header.mapped());
}

bool Catalogue::ReadMessages() {
  const std::string_view bytes = file_->Text();
  if (bytes.size() < kHeaderSize) return false;
  bool swapped = false;
  const auto word = [&](uint64_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return swapped ? __builtin_bswap32(value) : value;
  };
  const auto text = [&](uint64_t row) -> std::optional<std::string_view> {
    if (row + kTableRowSize > bytes.size()) return std::nullopt;
    const uint32_t size = word(row);
    const uint32_t offset = word(row + 4);
    if (uint64_t{offset} + size > bytes.size()) return std::nullopt;
    return bytes.substr(offset, size);
  };

  swapped = word(0) != kMagic;
  if (word(0) != kMagic) return false;
  const uint32_t count = word(8);
  // Sound texts never overlap. Without this check a small file could name its whole length in every row.
  uint64_t total_size = 0;
  for (uint32_t index = 0; index < count; ++index) {
    const auto source = text(word(12) + index * kTableRowSize);
    const auto translation = text(word(16) + index * kTableRowSize);
    if (!source || !translation) return false;
    total_size += source->size() + translation->size();
    if (total_size > bytes.size()) return false;
    if (!translation->empty()) messages_.emplace(FirstForm(*source), FirstForm(*translation));
  }
  return true;
}

std::string Catalogue::Translate(std::string_view text) const {
  const auto found = messages_.find(text);
  if (found == messages_.end()) return std::string(text);
  if (code_page_ == 0) return std::string(found->second);
  return platform::CodePageToUtf8(found->second, code_page_).value_or(std::string(text));
}

}  // namespace zav
