// Everyday operations on UTF-8 text. "Ignoring case" covers every alphabet and does not depend on the locale.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zav {

// Without the spaces and control characters at its ends. The result points into `text`.
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

// Ignoring case. The order is that of the upper-case bytes, so texts with one prefix are adjacent.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
bool StartsText(std::string_view text, std::string_view prefix);
bool EndsText(std::string_view text, std::string_view suffix);

// Orders the keys of a std::map or std::set by CompareText.
struct TextLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }
};

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The pieces between separators, empty ones included; they point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Cuts the first line, ended by CR LF, LF or CR, off `text`. Loop while `text` is not empty.
std::string_view TakeLine(std::string_view& text);
std::vector<std::string> SplitLines(std::string_view text);

// Items separated by commas or blanks; double quotes enclose an item, and two of them inside stand for one.
std::vector<std::string> SplitCommaText(std::string_view text, char comma = ',');
// The same items one at a time, for long texts.
void ForEachCommaItem(std::string_view text, char comma, const std::function<void(std::string_view)>& visit);

constexpr bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsNumberTextChar(char c) { return IsDigitChar(c) || c == ' ' || (c >= '+' && c <= '.'); }

}  // namespace zav
