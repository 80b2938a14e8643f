// The bytes of a text file: in the system code page unless they start with a byte-order mark.
#pragma once

#include <string>
#include <string_view>

namespace zav {

enum class TextEncoding { kAnsi, kUtf8, kUtf16LittleEndian, kUtf16BigEndian };

TextEncoding DetectTextEncoding(std::string_view bytes);

// To UTF-8, without the mark.
std::string DecodeText(std::string_view bytes);

// From UTF-8, with the encoding's mark.
std::string EncodeText(std::string_view text, TextEncoding encoding);

}  // namespace zav
