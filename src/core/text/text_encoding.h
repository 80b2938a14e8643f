// The bytes of a text file to UTF-8. Unless they start with a byte-order mark, they are in the system code page, or in
// what the reader's `TextRules` make of them: UTF-16 told by its zeros or its first "<", or 8-bit text left as it is.
#pragma once

#include <string>
#include <string_view>

namespace zav {

enum class TextEncoding { kAnsi, kUtf8, kUtf16LittleEndian, kUtf16BigEndian };

TextEncoding DetectTextEncoding(std::string_view bytes);

// To UTF-8, without the mark.
std::string DecodeText(std::string_view bytes);

// What a reader makes of bytes that begin with no byte-order mark. A mark always wins.
struct TextRules {
  enum class Utf16Guess {
    kNever,
    // The text begins with "<" in UTF-16, as an XML document does.
    kMarkupStart,
    // In the first 256 bytes one byte of most pairs is zero, and nearly always the same one: mostly ASCII in UTF-16.
    // The zeros with which some programs pad 8-bit text fall on both alike.
    kZeroBytes,
  };
  Utf16Guess utf16 = Utf16Guess::kNever;
  // False hands 8-bit text back as it is, for a reader that converts it piece by piece, or that learns its code page
  // from the text itself.
  bool convert_8_bit = true;
};

struct DecodedText {
  // UTF-8 without the mark, or the 8-bit bytes as they are. Points into the bytes or into the caller's storage.
  std::string_view text;
  // What the mark or the guess said; kAnsi for text that had neither.
  TextEncoding encoding;
};

// Copies only what it converts.
DecodedText DecodeText(std::string_view bytes, const TextRules& rules, std::string& storage);

// UTF-16 units without a mark, in the given order, to UTF-8. An odd last byte is dropped.
std::string DecodeUtf16(std::string_view bytes, TextEncoding order);

// For a piece of text that may be either and says nothing: UTF-8 when it is valid UTF-8, else in the system code page.
std::string Utf8OrAnsiToUtf8(std::string_view bytes);

// From UTF-8, with the encoding's mark.
std::string EncodeText(std::string_view text, TextEncoding encoding);

}  // namespace zav
