// Conversions between UTF-8, the text form used inside, and the forms met outside.
// Bytes that a form cannot hold become a replacement character; nothing here raises for bad input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zav::platform {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
bool IsValidUtf8(std::string_view bytes);
void AppendUtf8(std::string& text, char32_t code_point);
// Cuts one character off `text`, which must not be empty. A byte that starts no well-formed sequence is cut alone and
// gives nothing.
std::optional<char32_t> TakeCodePoint(std::string_view& text);

// The Windows code page of 8-bit text. The native build has none and stands in with 1251.
int SystemCodePage();
// Both return nothing for a code page that the system does not know.
std::optional<std::string> CodePageToUtf8(std::string_view bytes, int code_page);
std::optional<std::string> Utf8ToCodePage(std::string_view text, int code_page);

// The same for the system code page.
std::string AnsiToUtf8(std::string_view bytes);
std::string Utf8ToAnsi(std::string_view text);

// Case mapping for every alphabet, whatever the user's locale.
char16_t ToLower(char16_t unit);
char16_t ToUpper(char16_t unit);

}  // namespace zav::platform
