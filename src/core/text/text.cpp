/*
 * Trims, compares, replaces and splits UTF-8 held in byte strings. Case is mapped byte by byte for
 * ASCII, and other valid text goes through UTF-16 and the platform's case mapping. Trim, Split and
 * TakeLine return views into the caller's text, which must outlive them, while SplitLines and
 * SplitCommaText return copies.
 */
#include "core/text/text.h"

#include <algorithm>

#include "platform/encoding.h"

namespace zav {
namespace {

// Control characters count as blank too. Without the cast, the bytes of non-ASCII characters would
// be negative where char is signed, and would be trimmed away.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
constexpr bool IsAsciiChar(char c) { return static_cast<unsigned char>(c) < 0x80; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAscii(std::string_view text) { return std::ranges::all_of(text, IsAsciiChar); }

std::string MapCase(std::string_view text, char (*map_ascii)(char), char16_t (*map_other)(char16_t)) {
  // In a text that is not UTF-8 only the ASCII letters are known to be letters.
  if (IsAscii(text) || !platform::IsValidUtf8(text)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), map_ascii);
    return result;
  }
  std::u16string units = platform::Utf8ToUtf16(text);
  for (char16_t& unit : units) unit = unit < 0x80 ? map_ascii(static_cast<char>(unit)) : map_other(unit);
  return platform::Utf16ToUtf8(units);
}

}  // namespace

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string LowerCase(std::string_view text) { return MapCase(text, AsciiLower, platform::ToLower); }
std::string UpperCase(std::string_view text) { return MapCase(text, AsciiUpper, platform::ToUpper); }

int CompareText(std::string_view a, std::string_view b) {
  // Nearly all texts differ, or end, within their ASCII part; that needs no copies.
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // Everything before i was ASCII in both texts, so i starts a character in each and the tails
    // can be converted on their own.
    if (!IsAsciiChar(a[i]) || !IsAsciiChar(b[i])) return UpperCase(a.substr(i)).compare(UpperCase(b.substr(i)));
    if (const int difference = AsciiUpper(a[i]) - AsciiUpper(b[i])) return difference;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size();
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

bool StartsText(std::string_view text, std::string_view prefix) {
  return SameText(text.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view text, std::string_view suffix) {
  // The length check comes first, as the subtraction would wrap around for a longer suffix.
  return text.size() >= suffix.size() && SameText(text.substr(text.size() - suffix.size()), suffix);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at 0 for ever. Inserted text is not searched again: replacing
  // aa by a turns aaa into aa.
  for (size_t place; !from.empty() && (place = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, place)).append(to);
    text.remove_prefix(place + from.size());
  }
  return result.append(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // A separator at either end, or two in a row, yields an empty piece, and an empty text yields
  // one empty piece.
  for (size_t place; (place = text.find(separator)) != std::string_view::npos; text.remove_prefix(place + 1)) {
    pieces.push_back(text.substr(0, place));
  }
  pieces.push_back(text);
  return pieces;
}

std::string_view TakeLine(std::string_view& text) {
  const auto end = std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; });
  const std::string_view line(text.begin(), end);
  text.remove_prefix(line.size());
  // In this order CR LF ends one line, while LF CR ends two.
  if (text.starts_with('\r')) text.remove_prefix(1);
  if (text.starts_with('\n')) text.remove_prefix(1);
  return line;
}

std::vector<std::string> SplitLines(std::string_view text) {
  // A line end that closes the text starts no further line, and an empty text gives no lines,
  // unlike Split.
  std::vector<std::string> lines;
  while (!text.empty()) lines.emplace_back(TakeLine(text));
  return lines;
}

void ForEachCommaItem(std::string_view text, char comma, const std::function<void(std::string_view)>& visit) {
  const auto take = [&](char c) {
    const bool found = text.starts_with(c);
    text.remove_prefix(found);
    return found;
  };
  std::string item;
  for (text = TrimLeft(text); !text.empty();) {
    item.clear();
    // In "a""b" the quote after a is taken, a second one follows, and the loop adds that one to
    // the item, giving a"b.
    if (take('"')) {
      // A quote ends the item unless a second one follows.
      for (; !text.empty() && !(take('"') && !text.starts_with('"')); text.remove_prefix(1)) item += text.front();
    } else {
      // Blanks separate items as well: a b,c has three.
      for (; !text.empty() && !IsBlank(text.front()) && text.front() != comma; text.remove_prefix(1))
        item += text.front();
    }
    // The view points into `item`, which the next round overwrites, so a visitor must copy what it
    // keeps, as SplitCommaText does.
    visit(item);
    text = TrimLeft(text);
    // A comma that ends the text announces one more, empty item, so "a," has two.
    if (take(comma) && text.empty()) visit({});
    text = TrimLeft(text);
  }
}

std::vector<std::string> SplitCommaText(std::string_view text, char comma) {
  std::vector<std::string> items;
  ForEachCommaItem(text, comma, [&](std::string_view item) { items.emplace_back(item); });
  return items;
}

}  // namespace zav
